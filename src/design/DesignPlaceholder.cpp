// Removed once the design system has sources of its own.
