// Removed once the views have sources of their own.
