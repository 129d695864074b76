#!/usr/bin/python3
"""An HTTP proxy for the tests on 127.0.0.1 that speaks CONNECT only: each request's
first line ("CONNECT host:port HTTP/1.1") is appended to the log file, the tunnel is
opened and the bytes are relayed both ways; any other method is answered 405. When
it listens it writes its port into the ready file. SIGTERM stops it."""

import argparse
import asyncio
import os
import signal


async def relay(reader, writer):
    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            writer.write(data)
            await writer.drain()
    except (ConnectionError, asyncio.CancelledError):
        pass
    finally:
        try:
            writer.close()
        except Exception:
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--ready", required=True)
    args = parser.parse_args()

    async def handle(client_reader, client_writer):
        try:
            head = await client_reader.readuntil(b"\r\n\r\n")
        except (asyncio.IncompleteReadError, asyncio.LimitOverrunError, ConnectionError):
            client_writer.close()
            return
        first = head.split(b"\r\n", 1)[0].decode("latin-1")
        with open(args.log, "a", encoding="utf-8") as f:
            f.write(first + "\n")
        parts = first.split()
        if len(parts) != 3 or parts[0] != "CONNECT":
            client_writer.write(b"HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n")
            await client_writer.drain()
            client_writer.close()
            return
        host, _, port = parts[1].rpartition(":")
        try:
            server_reader, server_writer = await asyncio.open_connection(host.strip("[]"), int(port))
        except (OSError, ValueError):
            client_writer.write(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n")
            await client_writer.drain()
            client_writer.close()
            return
        client_writer.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
        await client_writer.drain()
        await asyncio.gather(relay(client_reader, server_writer), relay(server_reader, client_writer))

    async def serve():
        server = await asyncio.start_server(handle, "127.0.0.1", 0)
        port = server.sockets[0].getsockname()[1]
        stop = asyncio.get_running_loop().create_future()
        asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, stop.set_result, None)
        temporary = args.ready + ".tmp"
        with open(temporary, "w") as f:
            f.write(str(port))
        os.replace(temporary, args.ready)
        async with server:
            await stop

    asyncio.run(serve())


if __name__ == "__main__":
    main()
