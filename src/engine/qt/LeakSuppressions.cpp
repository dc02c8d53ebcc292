// The font system keeps its configuration until the process ends. LeakSanitizer asks for these by name.
// NOLINTBEGIN(bugprone-reserved-identifier)

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// NOLINTEND(bugprone-reserved-identifier)
