#pragma once
// The script server as a script meets it: the real program (tessarine,
// headless, in a home of its own) with the add-in listed and a generated
// drawing open, driven over loopback by a client that reads every reply
// whole. See DrawingCases.cpp.

namespace DrawingCases {
// Makes the drawing of that many entities at path, synced to disk; false
// (and said) when it could not. Run before any thread starts: the drawing
// is made in a child process.
bool MakeDrawing(const char* path, int entities);
// Runs the cases against the program; failures are recorded (JxBenchCheck).
void Run(const char* drawing, int entities);
} // namespace DrawingCases
