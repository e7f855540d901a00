#pragma once
// The runner's hunt mode: zh_runner hunt --level N --seed S --frames F [--fps 60|30] [--script FILE]
// [--png-every K --out DIR] [--debug-draw] (physics shapes and joints drawn over the scene).

/// Runs the mode on the arguments after "hunt"; the process exit code (0 done, 2 refused input).
int runHuntMode(int argc, char** argv);
