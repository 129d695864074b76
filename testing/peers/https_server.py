#!/usr/bin/python3
"""An HTTPS server for the tests on 127.0.0.1 (TLS 1.2 or later), serving the files
of a folder to HEAD and GET:
  /NAME              the file, with its Content-Length
  /nolength/NAME     the file without a Content-Length (the body ends with the connection)
  /redirect/NAME     a redirect to /NAME
  /stall/NAME        HEAD: no answer at all; GET: the headers of /NAME and the first
                     half of its body, then nothing more (the connection stays open
                     for 30 s)
  /halfway/NAME      HEAD: as /NAME; GET: the headers of /NAME and the first half of
                     its body, then nothing more until the client goes (at most 600 s)
  /truncated/NAME    the headers of /NAME and the first half of its body, then the
                     connection ends
anything else is 404. Each request is appended to the log file as one line
"METHOD PATH\tUser-Agent\tAccept". When it listens it writes its port into the ready
file. SIGTERM stops it."""

import argparse
import http.server
import os
import select
import signal
import ssl
import sys
import threading
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--ready", required=True)
    args = parser.parse_args()
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"  # a body without a length ends with the connection

        def log_message(self, format, *values):
            sys.stderr.write(format % values + "\n")

        def record(self):
            line = "%s %s\t%s\t%s\n" % (self.command, self.path, self.headers.get("User-Agent", ""),
                                         self.headers.get("Accept", ""))
            with log_lock:
                with open(args.log, "a", encoding="utf-8") as f:
                    f.write(line)

        def answer(self, with_body):
            self.record()
            path = self.path
            if path.startswith("/redirect/"):
                self.send_response(302)
                self.send_header("Location", "/" + path[len("/redirect/"):])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            with_length = True
            stall = path.startswith("/stall/")
            if stall:
                path = "/" + path[len("/stall/"):]
                if not with_body:
                    time.sleep(30)
                    return
            halfway = path.startswith("/halfway/")
            truncated = path.startswith("/truncated/")
            if halfway or truncated:
                path = "/" + path.split("/", 2)[2]
            if path.startswith("/nolength/"):
                with_length = False
                path = "/" + path[len("/nolength/"):]
            name = path.lstrip("/")
            file = os.path.join(args.root, name)
            if "/" in name or name in ("", ".", "..") or not os.path.isfile(file):
                self.send_error(404)
                return
            with open(file, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if with_length:
                self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if with_body and stall:
                self.wfile.write(data[:len(data) // 2])
                self.wfile.flush()
                time.sleep(30)
                return
            if with_body and (halfway or truncated):
                self.wfile.write(data[:len(data) // 2])
                self.wfile.flush()
                if halfway:
                    self.wait_for_close(600)
                self.close_connection = True
                return
            if with_body:
                for start in range(0, len(data), 16384):
                    self.wfile.write(data[start:start + 16384])

        def wait_for_close(self, limit):
            """Returns when the client has closed the connection, or after limit seconds."""
            raw = self.connection
            deadline = time.monotonic() + limit
            while time.monotonic() < deadline:
                readable, _, _ = select.select([raw], [], [], 1.0)
                if readable:
                    try:
                        if not raw.recv(1):
                            return
                    except (OSError, ssl.SSLError):
                        return

        def do_HEAD(self):
            self.answer(False)

        def do_GET(self):
            self.answer(True)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)

    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown).start())
    temporary = args.ready + ".tmp"
    with open(temporary, "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(temporary, args.ready)
    server.serve_forever()
    server.server_close()


if __name__ == "__main__":
    main()
