#pragma once
// A live session between machines, as the frame sees it: messages queued by the session's
// receive thread are taken one at a time on the user-interface thread, and texts are sent
// to one player or to all. The network code gives the real session; tests give fakes.

#include <cstdint>
#include <string>

class PlaySession {
public:
    // The sender id of the session's own notices (players joining, leaving, the host
    // changing); every other id names the player who sent a game message.
    static constexpr std::uint32_t kSystemSender = 0;

    virtual ~PlaySession() = default;

    // Takes the next queued message: its sender, taken from the connection it came on and
    // never from the text, and exactly the bytes received. False when none is queued.
    virtual bool Receive(std::uint32_t& sender, std::string& text) = 0;
    // Sends the text (without a terminating NUL) to one player, 0 for all, with guaranteed
    // delivery; false when it could not be handed to the session.
    virtual bool Send(const std::string& text, std::uint32_t player) = 0;
};
