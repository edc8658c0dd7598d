#include "font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace vesk::plot {

FontWarmUp::FontWarmUp()
{
    try {
        FThread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: Qt reads the configuration itself when it
        // needs the first font.
    }
}

FontWarmUp::~FontWarmUp()
{
    Wait();
}

void FontWarmUp::Wait()
{
    if (FThread.joinable()) FThread.join();
}

} // namespace vesk::plot
