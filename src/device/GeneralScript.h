#pragma once
// The error reporter. The first one created records itself in `_instance`; every one listens to the
// engine's log while it lives. The ad code hands each failure it catches to SendExceptionEmail.
//
// It owns two tools that are complete but wired to nothing: the device report (SendEmail, device_report)
// and the mailing sequence (Sending). The log listener and SendExceptionEmail take what they are given
// and do nothing with it, SendEmail builds the report and drops it, and nothing starts Sending: the game
// never mails. docs/device.md says how they would be connected.

#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/services/device_info.h"

namespace bakery {

class GeneralScript : public Behaviour {
public:
    // The recorded reporter; reads as none once its object is gone.
    static Ref<GeneralScript> _instance;

    ~GeneralScript() override;
    void on_created() override;  // recording
    void setup() override;       // start
    void on_destroyed() override;

    // Installs the log listener, once.
    void SetupExceptionHandling();
    // Called by the ad code with a caught failure's message and "function not set". Does nothing.
    void SendExceptionEmail(const std::string& exception, const std::string& function);
    // Builds the device report and discards it; the argument is not used.
    void SendEmail(std::string Exception);
    // Mails `errorMessage` to the report mailbox (see docs/device.md); nothing in the game starts it.
    Sequence Sending(std::string errorMessage);

    // The device report of this device now: 31 pieces, 16 lines, no line feed after the last.
    std::string device_report() const;
    static std::string device_report(const DeviceInfo& device, const std::string& install_id);

    // The ad code's pattern in one place: a caught failure goes to the recorded reporter, or, with none,
    // to the engine's log as an exception line. Never throws.
    static void hand_over(const std::string& exception, const std::string& function = "function not set");

    // For tests: whether this reporter's listener is installed, and what it heard last.
    bool listening() const { return listener_ != 0; }
    int lines_heard() const { return lines_heard_; }
    const LogLine& last_heard() const { return last_heard_; }

    static void describe(ClassBuilder<GeneralScript>& c);

private:
    // The log listener: every line written on the main thread. Does nothing with it.
    void HandleException(const std::string& condition, const std::string& stackTrace, LogLevel type);

    void stop_listening();

    bool isExceptionHandlingSetup = false;
    int listener_ = 0;
    std::thread::id main_thread_;
    int lines_heard_ = 0;
    LogLine last_heard_{LogLevel::log, {}};
};

}  // namespace bakery
