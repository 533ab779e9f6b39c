#pragma once
// The automated test functions' object of the process.
void JxTestUtilsInitialize();
void JxTestUtilsUninitialize();
bool JxTestUtilsExists();
