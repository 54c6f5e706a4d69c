// A tiny library for the loader tests. QV_PROBE_ORIGIN tells the copies apart,
// so a test can see which directory a library came from.
extern "C" __attribute__((visibility("default"))) int qv_probe_origin() { return QV_PROBE_ORIGIN; }
