#pragma once
// Standard input for a script fed through a pipe: reads like std::cin, but a wait for
// more input also ends once a stop is requested (engine::StopRequest), even one that
// came just before the wait began, which a plain blocking read would sleep through.
// The stream then reads as ended; the caller asks StopRequest why.
#include <array>
#include <streambuf>

namespace engine {

class InterruptibleInput : public std::streambuf {
  public:
    explicit InterruptibleInput(int fd) : fd_(fd) {}

  protected:
    int_type underflow() override;

  private:
    // How long one wait lasts before the stop request is looked at again.
    static constexpr int kWaitMs = 50;

    int fd_;
    std::array<char, 4096> buffer_{};
};

}  // namespace engine
