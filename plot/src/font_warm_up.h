// fontconfig reads its configuration files and font caches the first time a
// process asks it for a font, several milliseconds of a picture's start. The
// picture program starts that reading on a thread of its own while Qt starts
// on the main thread; Qt's first font then finds it done.
#pragma once

#include <thread>

namespace vesk::plot {

class FontWarmUp {
public:
    // Starts the reading. fontconfig reads environment variables: start it
    // only after the program's last change to the environment.
    FontWarmUp();
    // Waits for the reading to end.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Waits for the reading to end; call before anything draws text, so that
    // two threads never read the same configuration at once.
    void Wait();

private:
    std::thread FThread;
};

} // namespace vesk::plot
