#!/usr/bin/env python3
"""The web the picture download tests reach: servers on the loopback address only.

One plain http server, an https server whose certificate the system must refuse (it signs
itself), an https server whose certificate the test authority signs (the tests trust that
authority while they run), and a port that is bound but not listening, where a connection is
refused. Every server answers the same paths:

  /files/NAME[?type=T]   the file NAME of the served folder, declared as type T
  /redirect/N/NAME       N redirects (301, 302, 303, 307, 308 in turn, the Location now
                         absolute, now relative) and then /files/NAME
  /to/SCHEME/NAME        one redirect to /files/NAME on the server of that scheme ("http",
                         "https" for the trusted one)
  /status/CODE           that status, with a page
  /trickle/NAME          the file, its length announced, one byte every half second
  /slow/NAME             the file, its length announced, in twenty parts over two seconds
  /stall                 nothing at all, until the client goes
  /huge-length           a length of 600 MiB announced, a few bytes sent, then nothing
  /stream/BYTES          BYTES zero bytes with no length announced, the end told by closing
  /login/www             401, asking for a Windows logon (WWW-Authenticate: NTLM, Negotiate)
  /login/proxy           407, a proxy asking for the same (Proxy-Authenticate: NTLM, Negotiate)

Each request is written to requests.log in the served folder: the server's name, the path and
the User-Agent, a tab between them; a request that brought an Authorization or a
Proxy-Authorization header has " [credentials]" after its path. Once every server listens, the ready file gets one line of
NAME=VALUE each: the ports, and the test authority's certificate in base64 (DER).

usage: web_server.py --root FOLDER --fixtures FOLDER --ready FILE
(run_with_web_servers.sh starts it beside a test program, and stops it after.)
"""

import argparse
import base64
import http.server
import os
import socket
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse

HUGE_LENGTH = 600 << 20
CHUNK = 64 << 10


class Servers:
    def __init__(self, root):
        self.root = root
        self.ports = {}
        self.log_lock = threading.Lock()

    def log(self, server, path, agent):
        with self.log_lock:
            with open(os.path.join(self.root, "requests.log"), "a", encoding="utf-8") as log:
                log.write(f"{server}\t{path}\t{agent}\n")

    def base(self, scheme):
        name = "http" if scheme == "http" else "trusted"
        return f"{scheme}://127.0.0.1:{self.ports[name]}"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Set per server class below.
    servers = None
    name = None

    def log_message(self, format, *args):
        pass  # the requests go to requests.log

    def do_GET(self):
        credentials = self.headers.get("Authorization") or self.headers.get("Proxy-Authorization")
        logged = self.path + (" [credentials]" if credentials else "")
        self.servers.log(self.name, logged, self.headers.get("User-Agent", ""))
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.split("/")[1:]
        query = urllib.parse.parse_qs(url.query)
        try:
            if parts[0] == "files" and len(parts) == 2:
                name = urllib.parse.unquote(parts[1])
                self.send_file(name, query.get("type", ["application/octet-stream"])[0])
            elif parts[0] == "redirect" and len(parts) == 3:
                self.redirect_chain(int(parts[1]), parts[2])
            elif parts[0] == "to" and len(parts) == 3:
                self.send_redirect(302, f"{self.servers.base(parts[1])}/files/{parts[2]}")
            elif parts[0] == "status" and len(parts) == 2:
                self.send_page(int(parts[1]))
            elif parts[0] == "trickle" and len(parts) == 2:
                self.trickle(parts[1])
            elif parts[0] == "slow" and len(parts) == 2:
                self.slowly(parts[1])
            elif parts[0] == "stall":
                self.stall()
            elif parts[0] == "huge-length":
                self.huge_length()
            elif parts[0] == "stream" and len(parts) == 2:
                self.stream(int(parts[1]))
            elif parts[0] == "login" and len(parts) == 2 and parts[1] in ("www", "proxy"):
                self.ask_for_logon(parts[1] == "proxy")
            else:
                self.send_page(404)
        except (ConnectionError, ssl.SSLError, TimeoutError):
            self.close_connection = True

    def read_file(self, name):
        with open(os.path.join(self.servers.root, os.path.basename(name)), "rb") as file:
            return file.read()

    def send_file(self, name, declared):
        try:
            body = self.read_file(name)
        except OSError:
            self.send_page(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", declared)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_redirect(self, code, location):
        body = b"moved"
        self.send_response(code)
        self.send_header("Location", location)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect_chain(self, left, name):
        codes = [301, 302, 303, 307, 308]
        target = f"/redirect/{left - 1}/{name}" if left > 1 else f"/files/{name}"
        if left % 2 == 0:
            scheme = "http" if self.name == "http" else "https"
            port = self.servers.ports[self.name]
            target = f"{scheme}://127.0.0.1:{port}{target}"
        self.send_redirect(codes[left % len(codes)], target)

    def ask_for_logon(self, as_proxy):
        code, header = (407, "Proxy-Authenticate") if as_proxy else (401, "WWW-Authenticate")
        body = f"<html><body>{code}</body></html>".encode()
        self.send_response(code)
        self.send_header(header, "NTLM")
        self.send_header(header, "Negotiate")
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_page(self, code):
        body = f"<html><body>{code}</body></html>".encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def trickle(self, name):
        body = self.read_file(name)
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        for byte in body:
            self.wfile.write(bytes([byte]))
            self.wfile.flush()
            time.sleep(0.5)

    def slowly(self, name):
        body = self.read_file(name)
        self.send_response(200)
        self.send_header("Content-Type", "image/jpeg")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        part = -(-len(body) // 20)
        for start in range(0, len(body), part):
            time.sleep(0.1)
            self.wfile.write(body[start:start + part])
            self.wfile.flush()

    def stall(self):
        self.connection.settimeout(60)
        self.close_connection = True
        try:
            while self.connection.recv(1024):
                pass
        except OSError:
            pass

    def huge_length(self):
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(HUGE_LENGTH))
        self.end_headers()
        self.wfile.write(b"\x89PNG\r\n\x1a\n")
        self.wfile.flush()
        self.stall()

    def stream(self, size):
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        zeros = bytes(CHUNK)
        while size > 0:
            self.wfile.write(zeros[: min(size, CHUNK)])
            size -= CHUNK


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = False

    def handle_error(self, request, client_address):
        pass  # a client that went away, or refused the certificate


def start(servers, name, context=None):
    handler = type(f"{name}Handler", (Handler,), {"servers": servers, "name": name})
    server = Server(("127.0.0.1", 0), handler)
    if context:
        # The handshake happens in the request's own thread, on its first read.
        server.socket = context.wrap_socket(
            server.socket, server_side=True, do_handshake_on_connect=False)
    servers.ports[name] = server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def tls(fixtures, name):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(os.path.join(fixtures, f"{name}.pem"),
                            os.path.join(fixtures, f"{name}.key"))
    return context


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--ready", required=True)
    args = parser.parse_args()

    servers = Servers(args.root)
    start(servers, "http")
    start(servers, "untrusted", tls(args.fixtures, "untrusted_server"))
    start(servers, "trusted", tls(args.fixtures, "trusted_server"))
    # Bound, never listening: a connection to it is refused at once.
    closed = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    closed.bind(("127.0.0.1", 0))
    servers.ports["closed"] = closed.getsockname()[1]

    with open(os.path.join(args.fixtures, "test_authority.pem"), encoding="ascii") as pem:
        authority = base64.b64encode(ssl.PEM_cert_to_DER_cert(pem.read())).decode("ascii")
    lines = [f"COUPONPASTE_TEST_{name.upper()}_PORT={port}" for name, port in servers.ports.items()]
    lines.append(f"COUPONPASTE_TEST_AUTHORITY={authority}")
    partial = args.ready + ".partial"
    with open(partial, "w", encoding="ascii") as ready:
        ready.write("\n".join(lines) + "\n")
    os.replace(partial, args.ready)
    try:
        while True:
            time.sleep(3600)
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
