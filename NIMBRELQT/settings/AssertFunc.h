#pragma once
// The drawing kit's assertion handler of the application: failed assertions
// of the kit are reported with their file and line.
void AssertFunc(const char* expression, const char* fileName, int lineNumber);
