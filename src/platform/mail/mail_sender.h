#pragma once
// One mail sent on a worker thread, so the frames go on while the server is talked to. The main thread
// starts it and then asks, frame by frame, whether it has finished; the worker touches nothing but its
// own copy of the mail and its result.
//
// Destroying the sender before it finished (its sequence ended with its object) cancels the send and
// waits for the worker to stop, which libcurl allows within about a second.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/mail/smtp_client.h"

namespace bakery {

class MailSender {
public:
    // Starts the worker with its own copy of the password, wiped once the send is over; the caller wipes
    // its own.
    MailSender(SmtpServer server, const std::string& password, MailMessage message);
    ~MailSender();
    MailSender(const MailSender&) = delete;
    MailSender& operator=(const MailSender&) = delete;

    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // The outcome, once finished().
    const SendResult& result() const { return result_; }

private:
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancel_{false};
    SendResult result_;
    std::thread worker_;
};

}  // namespace bakery
