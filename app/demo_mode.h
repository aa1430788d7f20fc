#pragma once

#include <QStringList>

namespace kalmor {

// The demonstration the program runs, chosen once when the main window first
// shows.
enum class DemoMode { Off, Record, Play };

// "rec" as the first argument records; "demo" plays, and so does the hidden
// "Demo" check box. Recording wins over the box. The comparison is
// case-sensitive: "Rec" or "DEMO" arm nothing. arguments[0] is the program.
DemoMode demoModeFor(const QStringList& arguments, bool demoBoxChecked);

// What one step of the recorder or the player leaves the mode in.
enum class DemoStep {
    Going,     // the next step follows
    Finished,  // the mode is over: F2, the end of the file, or Esc
    Failed,    // the file could not be written or ends inside a record
};

} // namespace kalmor
