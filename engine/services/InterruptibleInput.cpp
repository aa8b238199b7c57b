/*
 * Refills a stream buffer in short polls of the descriptor, so a stop request is noticed between
 * waits.
 */
#include "engine/services/InterruptibleInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "engine/services/StopRequest.h"

namespace engine {

std::streambuf::int_type InterruptibleInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        if (StopRequest::Pending()) return traits_type::eof();
        pollfd ready{fd_, POLLIN, 0};
        const int polled = poll(&ready, 1, kWaitMs);
        if (polled < 0 && errno != EINTR) return traits_type::eof();
        // A timeout (0) and an interrupted poll (-1 with EINTR) both loop back to the stop check;
        // neither means the input ended.
        if (polled <= 0) continue;
        const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        return traits_type::to_int_type(*gptr());
    }
}

}  // namespace engine
