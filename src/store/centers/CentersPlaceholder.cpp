// Removed once the notification centres have sources of their own.
