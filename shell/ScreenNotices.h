#pragma once
// How a screen hears that its sound ended. The sound's notice is posted on the refill
// thread; the maker turns "run this on the user-interface thread, if the screen still
// exists" into a notice (the game: CallAfter through a weak reference to the window).
// Without a maker the notice runs at once, which suits tests that drive the streamer.

#include "shell/SoundNotice.h"

#include <functional>
#include <memory>

using NoticeMaker = std::function<std::unique_ptr<SoundNotice>(std::function<void()> onUi)>;

inline std::unique_ptr<SoundNotice> MakeScreenNotice(const NoticeMaker& maker,
                                                     std::function<void()> onUi) {
    if (maker)
        return maker(std::move(onUi));
    return std::make_unique<SoundNotice>(std::move(onUi));
}
