// Program initialisation as the run-time did it before the first statement.
#pragma once

// Every global of the program to zero, then TextAttribute from the console
// cell under the cursor with its blink bit cleared.
void InitialiseProgram();
