#pragma once

#include <QApplication>

#include <memory>
#include <string_view>

namespace merniks::qt {

// The application on the display the environment names. Where that display cannot be opened,
// Qt would abort with a core dump; this says so in one line, `notOpened` with "%1" for the
// display's name, and exits with status 1 instead.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, std::string_view notOpened);

} // namespace merniks::qt
