"""A real SMTP submission server for the mail tests, on 127.0.0.1 and a port the system picks.

    smtp_test_server.py --mails DIR --login ADDRESS --password TEXT [--cert FILE --key FILE] [--hold]

With --cert and --key it offers STARTTLS and requires it before AUTH and MAIL; without them it offers no
STARTTLS. It prints the port it listens on as its first line, then writes each accepted mail to DIR as
JSON (envelope sender and recipients, the login used, whether TLS was on, the decoded subject and body).
With --hold it answers DATA only after a line "go" arrives on its standard input. It ends when its
standard input closes, so it never outlives the test that started it.
"""

import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Handler:
    def __init__(self, mails, hold):
        self.mails = mails
        self.hold = hold
        self.released = asyncio.Event()
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        if self.hold:
            await self.released.wait()
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        self.count += 1
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": session.authenticated and session.auth_data.login.decode(),
            "tls": session.ssl is not None,
            "from_header": str(message["From"]),
            "to_header": str(message["To"]),
            "subject": str(message["Subject"]),
            "body": message.get_content(),
        }
        path = os.path.join(self.mails, "mail-%d.json" % self.count)
        with open(path + ".partial", "w", encoding="utf-8") as out:
            json.dump(record, out)
        os.rename(path + ".partial", path)
        return "250 accepted"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mails", required=True)
    parser.add_argument("--login", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--hold", action="store_true")
    args = parser.parse_args()

    tls = None
    if args.cert:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)

    def authenticate(server, session, envelope, mechanism, data):
        ok = (isinstance(data, LoginPassword) and data.login.decode() == args.login
              and data.password.decode() == args.password)
        # handled=False: the server itself answers a refusal with 535, as a real one does.
        return AuthResult(success=ok, handled=False, auth_data=data)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    handler = Handler(args.mails, args.hold)

    def smtp():
        return SMTP(handler, hostname="localhost", tls_context=tls, require_starttls=tls is not None,
                    auth_required=True, auth_require_tls=tls is not None, authenticator=authenticate,
                    loop=loop)

    server = loop.run_until_complete(loop.create_server(smtp, host="127.0.0.1", port=0))
    print(server.sockets[0].getsockname()[1], flush=True)

    def on_input():
        line = sys.stdin.readline()
        if not line:
            loop.stop()
        elif line.strip() == "go":
            handler.released.set()

    loop.add_reader(sys.stdin.fileno(), on_input)
    loop.run_forever()
    server.close()


if __name__ == "__main__":
    main()
