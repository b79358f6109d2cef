// The unit the test programs' copy of the UI precompiled header is built with.
