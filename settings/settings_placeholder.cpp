// Replaced as the library's classes arrive.
