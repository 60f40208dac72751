// The web build's mail client: a page cannot open a connection to a mail server, so no mail leaves it.
// The attempt fails at once with that reason; the error reporter logs it and keeps its lines.
#include "platform/mail/smtp_client.h"

#ifdef __EMSCRIPTEN__

namespace bakery {

SendResult send_mail(const SmtpServer&, const std::string&, const MailMessage&, const std::atomic<bool>*) {
    return SendResult{false, "a web page sends no mail (no SMTP from a browser)"};
}

}  // namespace bakery

#endif
