/*
 * Listens to the engine's log and gives other code a static way to hand over a caught failure.
 * Creation records the instance, setup subscribes it, and both ways of going away unsubscribe it.
 * The listener id ties these together: zero means not subscribed. The device report and the
 * mailing sequence stand apart from that path and use none of its state.
 */
#include "device/GeneralScript.h"

#include <exception>

#include "platform/core/engine.h"
#include "platform/mail/mail_password.h"
#include "platform/mail/mail_sender.h"
#include "platform/mail/mail_settings.h"
#include "platform/services/app_services.h"
#include "platform/services/install_id.h"
#include "platform/services/number_text.h"
#include "platform/storage/settings.h"

namespace bakery {

BAKERY_CLASS(GeneralScript)

Ref<GeneralScript> GeneralScript::_instance;

void GeneralScript::describe(ClassBuilder<GeneralScript>& c) {
    c.op("SetupExceptionHandling", &GeneralScript::SetupExceptionHandling);
    c.op("SendEmail", &GeneralScript::SendEmail);
    c.class_field("_instance", &GeneralScript::_instance);
}

// A reporter created while the recorded one lives leaves the record alone; one created after it
// has gone takes the place.
void GeneralScript::on_created() {
    try {
        GeneralScript* recorded = _instance.get();
        if (recorded && recorded != this) return;  // another reporter is recorded: this one stays unrecorded
        _instance = Ref<GeneralScript>(this);
    } catch (...) {
        // Recording never stops the scene.
    }
}

void GeneralScript::setup() {
    isExceptionHandlingSetup = false;
    SetupExceptionHandling();
}

// The listener goes with its reporter, so the log never calls into a reporter that is gone: when its object
// is destroyed, and when the whole world goes without running hooks (the log is process-wide).
void GeneralScript::on_destroyed() { stop_listening(); }
GeneralScript::~GeneralScript() { stop_listening(); }

// Setting the id to zero makes a second call do nothing, which matters because the destructor
// calls this again after on_destroyed.
void GeneralScript::stop_listening() {
    if (listener_ != 0) engine_log().unsubscribe(listener_);
    listener_ = 0;
}

// Two guards keep the subscription single. If this is called by name before setup, the flag and
// the id are both set; setup then clears the flag, and its own call sets it again and returns at
// the id test.
void GeneralScript::SetupExceptionHandling() {
    if (isExceptionHandlingSetup) return;
    isExceptionHandlingSetup = true;
    if (listener_ != 0) return;  // start cleared the flag, but the listener is already in
    // The thread that subscribes is taken as the main one, so the first call must come from it.
    // The id is stored before subscribing, so the listener never compares against an unset value.
    main_thread_ = std::this_thread::get_id();
    listener_ = engine_log().subscribe([this](const LogLine& line) {
        // HandleException writes its counter and last line without a lock, so lines from other
        // threads are dropped before they reach it.
        if (std::this_thread::get_id() != main_thread_) return;  // main-thread lines only
        HandleException(line.text, line.stack_trace, line.level);
    });
}

void GeneralScript::HandleException(const std::string& condition, const std::string& stackTrace, LogLevel type) {
    ++lines_heard_;
    // LogLine takes the level first, then the text and the stack trace, unlike this method's
    // parameters.
    last_heard_ = LogLine{type, condition, stackTrace};
}

void GeneralScript::SendExceptionEmail(const std::string& /*exception*/, const std::string& /*function*/) {}

void GeneralScript::hand_over(const std::string& exception, const std::string& function) {
    try {
        // The early return makes the two routes exclusive: a failure goes to the reporter or to
        // the log, never both.
        if (GeneralScript* reporter = _instance.get()) {
            reporter->SendExceptionEmail(exception, function);
            return;
        }
        engine_log().exception(exception);
    } catch (...) {
        // Reporting never raises a new failure in the caller.
    }
}

void GeneralScript::SendEmail(std::string /*Exception*/) {
    const std::string report = device_report();
    (void)report;  // built and dropped: nothing mails it
}

std::string GeneralScript::device_report() const {
    // This text stands in the report when the engine has no settings to take an id from.
    std::string id = "unknown";
    if (Settings* settings = engine().settings()) id = install_id(*settings);
    return device_report(read_device_info(engine()), id);
}

// Works from its arguments alone, so it can describe a device other than the running one. Each
// value comes before its label; the install id, dpi, full-screen and texture-size lines have no
// label.
std::string GeneralScript::device_report(const DeviceInfo& device, const std::string& install_id) {
    std::string text;
    text += device.model;
    text += ": deviceModel\n";
    text += device.name;
    text += " : deviceName\n";
    text += device_type_name(device.type);
    text += ": deviceType\n";
    text += install_id;
    text += "\n";
    text += device.operating_system;
    text += ": operatingSystem\n";
    text += std::to_string(device.system_memory_mb);
    text += " : systemMemorySize\n";
    text += std::to_string(device.processor_count);
    text += " : processorCount\n";
    text += device.processor_type;
    text += ": processorType\n";
    text += std::to_string(device.screen_width);
    text += " : currentResolution.width\n";
    text += std::to_string(device.screen_height);
    text += " : currentResolution.height\n";
    text += shortest_text(device.dpi);
    text += "\n";
    text += device.full_screen ? "True" : "False";
    text += "\n";
    text += device.graphics.name;
    text += " : graphicsDeviceName\n";
    text += device.graphics.vendor;
    text += " : graphicsDeviceVendor\n";
    text += device.graphics.memory_mb;
    text += " : graphicsMemorySize\n";
    text += device.graphics.max_texture_size;
    return text;
}

// Goes through settings, password and exchange in that order, and a failure at any of these stages
// logs one error and ends the sequence. The message is taken by value, so the sequence holds its
// own copy however late it is resumed.
Sequence GeneralScript::Sending(std::string errorMessage) {
    Log& log = engine().log();
    const AppServices* services = engine().services();
    std::optional<MailSettings> mail;
    try {
        // Without services `mail` stays empty and is reported by the test below; settings that
        // throw are reported with their own message.
        if (services) mail = MailSettings::from_build_settings(services->build_settings());
    } catch (const std::exception& e) {
        log.error(std::string("mail not sent: ") + e.what());
        co_return;
    }
    if (!mail) {
        log.error("mail not sent: the build settings have no mail settings");
        co_return;
    }
    std::string error;
    std::optional<std::string> password = read_mail_password(*mail, error);
    if (!password) {
        log.error("mail not sent: " + error);
        co_return;
    }
    MailMessage message{mail->mailbox, mail->mailbox, mail->subject, std::move(errorMessage)};
    SmtpServer server{mail->host, mail->port, mail->mailbox, mail->ca_file};
    // The exchange runs on a worker; this sequence looks once a frame whether it is over.
    MailSender sender(std::move(server), *password, std::move(message));
    // The sender has been built by now and the password is not needed here again, so it is wiped
    // before the wait rather than kept through it.
    wipe_secret(*password);
    while (!sender.finished()) co_await next_frame();
    // The result is read only after the loop has seen the exchange finish.
    if (!sender.result().delivered) {
        log.error("mail not sent: " + sender.result().error);
        co_return;
    }
    log.log("success");
    co_await next_frame();
}

}  // namespace bakery
