#pragma once

class CArchive;

// A C text as data sets and networks archive it: a 32-bit length that counts
// the terminating NUL, then the bytes and the NUL.
void WriteCountedText(CArchive& ar, const char* pszText);
// Reads such a text into a block of the C heap (free it with free). A length
// below 1 or beyond what can still be read is an archive error; the block
// always ends in a NUL.
char* ReadCountedText(CArchive& ar);
