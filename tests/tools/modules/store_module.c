/* A driver module for zor-config's module check, built once per prefix (PREFIX). It exports
 * the entry points the engine calls in drivers and simulation drivers, less those that
 * NO_CLOSE and NO_SIMULATION_CLOSE leave out. The functions are never called. */
#define JOIN2(a, b) a##_##b
#define JOIN(a, b) JOIN2(a, b)
#define FN(name) JOIN(PREFIX, name)
#define EXPORT __attribute__((visibility("default")))

EXPORT int FN(InitWithOptions)(void) { return 0; }
#ifndef NO_CLOSE
EXPORT int FN(close)(void) { return 0; }
#endif
EXPORT int FN(GetError)(void) { return 0; }
EXPORT int FN(SimulationInit)(void) { return 0; }
#ifndef NO_SIMULATION_CLOSE
EXPORT int FN(SimulationClose)(void) { return 0; }
#endif
