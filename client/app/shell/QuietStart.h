#pragma once
// A quiet start: notices of the window and sound systems that a player can do nothing about (no session
// runtime folder, no sound server) stay off the console; where they matter our own lines say what they mean
// (the audio adapter's "no audio output: the clips play silence"). Every other message passes as it was.
// QT_LOGGING_RULES="tarvolo.notices.debug=true" shows them again.

namespace tarvolo::qt {

// Installs the filter for the whole process; call it before the application object is made.
void QuietenStartupNotices();

}  // namespace tarvolo::qt
