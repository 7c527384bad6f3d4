// Removed once the test doubles have sources of their own.
