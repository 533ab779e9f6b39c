#pragma once
// The drawing kit's assertion handler of the application: a failed
// assertion of the kit goes to the family's reporter with its file and line.
void AssertFunc(const char* expression, const char* fileName, int lineNumber);
