#pragma once

// Marks what the likelor library exports: its one interface class.
#ifdef LIKELOR_BUILDING
#define LIKELOR_API __attribute__((visibility("default")))
#else
#define LIKELOR_API
#endif
