// Removed once the time logic has sources of its own.
