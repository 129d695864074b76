#!/usr/bin/python3
"""An SMTP server for the tests: implicit TLS (TLS from the first byte) on
127.0.0.1, one account. What its EHLO reply offers depends on --auth:
  login   AUTH LOGIN PLAIN, and a message is taken only after a login (the default)
  plain   AUTH PLAIN only, and a message is taken with or without a login
  none    no AUTH, and every message is taken without one
Every message it accepts is recorded in
the records folder as N.eml (the bytes received), N.body (the plain-text part,
decoded), N.attachment (the attachment, decoded) and, written last, N.meta
(key=value lines: the session's authentication, the envelope and what the
message's headers and parts say). When it listens it writes its port into the
ready file. SIGTERM stops it."""

import argparse
import asyncio
import email
import email.policy
import os
import signal
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def write_file(path, data):
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def one_line(value):
    return " ".join(str(value).split()) if value is not None else ""


class Recorder:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        raw = envelope.original_content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        meta = {
            "authenticated": "1" if session.authenticated else "0",
            "login": getattr(session, "login_name", ""),
            "mechanism": getattr(session, "mechanism", ""),
            "mail_from": envelope.mail_from,
            "rcpt_to": ",".join(envelope.rcpt_tos),
            "from": one_line(message["From"]),
            "to": one_line(message["To"]),
            "subject": one_line(message["Subject"]),
            "priority": one_line(message["Priority"]),
            "x_priority": one_line(message["X-Priority"]),
            "content_type": message.get_content_type(),
        }
        defects = len(message.defects)
        attachments = 0
        leaves = 0
        body = b""
        attachment = b""
        for part in message.walk():
            defects += len(part.defects)
            if part.is_multipart():
                continue
            leaves += 1
            if part.get_filename() is not None:
                attachments += 1
                attachment = part.get_payload(decode=True)
                meta["attachment_name"] = part.get_filename()
                meta["attachment_type"] = part.get_content_type()
            elif part.get_content_type() == "text/plain":
                body = part.get_payload(decode=True)
                meta["body_charset"] = part.get_content_charset() or ""
                meta["body_encoding"] = one_line(part["Content-Transfer-Encoding"])
        meta["parts"] = str(leaves)
        meta["attachments"] = str(attachments)
        meta["defects"] = str(defects)
        write_file(base + ".eml", raw)
        write_file(base + ".body", body)
        write_file(base + ".attachment", attachment)
        text = "".join(f"{k}={v}\n" for k, v in meta.items())
        write_file(base + ".meta", text.encode("utf-8"))
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--records", required=True)
    parser.add_argument("--ready", required=True)
    parser.add_argument("--auth", choices=("login", "plain", "none"), default="login")
    args = parser.parse_args()
    # The password comes through the environment, not the command line.
    password = os.environ["SMTP_TEST_PASSWORD"].encode("utf-8")
    user = args.user.encode("utf-8")
    os.makedirs(args.records, exist_ok=True)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == user and auth_data.password == password
        if ok:
            session.mechanism = mechanism
            session.login_name = auth_data.login.decode("utf-8")
        # handled=False: the server itself answers a refused login with 535.
        return AuthResult(success=ok, handled=False)

    async def serve():
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        loop = asyncio.get_running_loop()
        handler = Recorder(args.records)

        def protocol():
            if args.auth == "login":
                return SMTP(handler, hostname="localhost", authenticator=authenticator, auth_required=True,
                            auth_require_tls=False, loop=loop)
            if args.auth == "plain":
                return SMTP(handler, hostname="localhost", authenticator=authenticator, auth_required=False,
                            auth_require_tls=False, auth_exclude_mechanism=["LOGIN"], loop=loop)
            # AUTH is listed only on a STARTTLS connection, which an implicit TLS one never is.
            return SMTP(handler, hostname="localhost", authenticator=authenticator, auth_required=False,
                        auth_require_tls=True, loop=loop)

        server = await loop.create_server(protocol, "127.0.0.1", 0, ssl=context)
        port = server.sockets[0].getsockname()[1]
        stop = asyncio.Event()
        loop.add_signal_handler(signal.SIGTERM, stop.set)
        loop.add_signal_handler(signal.SIGINT, stop.set)
        write_file(args.ready, str(port).encode("ascii"))
        await stop.wait()
        server.close()

    asyncio.run(serve())


if __name__ == "__main__":
    main()
