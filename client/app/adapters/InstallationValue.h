#pragma once
// A value made once per installation (the device id, the push token) and kept in a file of its own in the data
// folder, out of the settings store: logging out deletes every setting, and must not make a new device of this one.

#include <QString>
#include <functional>

namespace tarvolo::qt {

// The value in `filePath`; when there is none yet, `adopted` (a value an older installation kept elsewhere) or
// else a new one from `make`, written to the file. A file that cannot be written is reported, and the value still
// serves this run.
QString LoadOrMakeInstallationValue(const QString& filePath, const std::function<QString()>& make,
                                    const QString& adopted = {});

// A fresh random value from the system's cryptographic source: `bytes` bytes in lower-case hexadecimal.
QString RandomHexValue(int bytes);

}  // namespace tarvolo::qt
