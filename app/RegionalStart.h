#pragma once
// The one set of regional settings of a run. The program reads them once at start-up, before the
// main window exists, and puts them in force here; tests hand in settings of their own the same way.
struct TRegionalSettings;

// Money and date formats of the program (core), of the export library (its own copy of core,
// handed over through its interface, never read a second time), and so of every worksheet,
// total, number box and date picker created afterwards.
void UseRegionalSettings(const TRegionalSettings& Settings);
