#pragma once
// What the program sets once, after the application object exists and before the window is made:
// the title shown on the task bar and in message boxes, the version, and the standard error box
// for an exception that escapes an event handler.
namespace quorvane {

void InitialiseApplication();

}  // namespace quorvane
