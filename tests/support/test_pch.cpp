// Builds the shared precompiled header of the tests.
