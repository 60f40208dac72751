/*
 * Runs one send_mail on a thread started by the constructor and joined by the destructor.
 */
#include "platform/mail/mail_sender.h"

#include "platform/mail/mail_password.h"

namespace bakery {

// The thread may run at once, so worker_ must stay the last member declared: the flags and result_
// have to exist first.
MailSender::MailSender(SmtpServer server, const std::string& password, MailMessage message)
    : worker_([this, server = std::move(server), password = std::string(password), message = std::move(message)]() mutable {
          result_ = send_mail(server, password, message, &cancel_);
          wipe_secret(password);
          // The release store pairs with the acquire in finished(), making result_ visible to a
          // thread that sees true.
          finished_.store(true, std::memory_order_release);
      }) {}

MailSender::~MailSender() {
    // Cancelling must precede the join, which would otherwise wait out the whole send.
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

}  // namespace bakery
