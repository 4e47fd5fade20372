/*
 * Declares the application class, whose one override supplies the main window at start-up.
 */
#pragma once

#include "platform/TApplication.h"

#include <string_view>

namespace merniks {

class MyApp : public TApplication {
public:
    explicit MyApp(std::string_view name = {});

protected:
    void InitMainWindow() override;
};

} // namespace merniks
