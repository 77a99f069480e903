#pragma once
// The working values of a parameter set, read from its words by the same
// field rules the receiver decodes the controller's words with, so a loaded
// parameter file gives the values the parameter dialog compares and writes.
class CPara;

// Sets every working value that a word of the set gives, with that word's
// source for its own; the others keep their value and have none. Returns how
// many have none.
int DeriveWorkingValues(CPara& set);
