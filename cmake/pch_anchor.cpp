// Gives every library at least one source so the shared precompiled header has a home.
