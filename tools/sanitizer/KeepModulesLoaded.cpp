// Linked into every executable of a sanitizer build, never into a normal one.
//
// LeakSanitizer checks for leaks at exit, after the GL library has unloaded
// its driver module (when the display closes). Allocations the driver made
// and never freed are then reported with bare addresses in a module that is
// gone, which no suppression can name. With dlclose doing nothing, every
// module stays mapped until the process ends, so such reports name their
// library and the suppressions for the system libraries apply to them.
extern "C" int dlclose(void* /*handle*/) { return 0; }
