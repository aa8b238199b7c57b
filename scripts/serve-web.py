#!/usr/bin/env python3
"""Serves the built page (build-web/) the way a good host would.

Files whose names carry a content hash are cached for a year and never revalidated;
every other file (the page, its worker, the manifest, icons) is revalidated on each
use, so a new build is seen at once. A .br or .gz copy beside a file is sent when the
browser takes that encoding. Only regular files inside the folder are served: no
directory listings, no dot files, nothing outside it.

Usage: serve-web.py [--lan] [--port PORT] [--cert FILE --key FILE] [FOLDER]
  --lan   listen on every address, for a phone on the same network (plain http there
          is no secure context: no offline copy, no install; use --cert/--key)
"""
import argparse
import email.utils
import http.server
import os
import re
import socket
import ssl
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}
HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def cache_control(name):
    if HASHED.search(name):
        return "public, max-age=31536000, immutable"
    return "no-cache"


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "SprintHurdlesPage"
    protocol_version = "HTTP/1.1"
    folder = "."

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def resolve(self):
        """The file a request names, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        parts = [part for part in path.split("/") if part]
        if any(part.startswith(".") for part in parts):
            return None
        file = os.path.realpath(os.path.join(self.folder, *parts))
        if not file.startswith(self.folder + os.sep) or not os.path.isfile(file):
            return None
        if os.path.splitext(file)[1] not in TYPES:
            return None
        return file

    def answer(self, send_body):
        file = self.resolve()
        if file is None:
            self.send_error(404)
            return
        accepted = {token.split(";")[0].strip() for token in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, body = None, file
        for name, ext in ENCODINGS:
            if name in accepted and os.path.isfile(file + ext):
                encoding, body = name, file + ext
                break
        stat = os.stat(body)
        self.send_response(200)
        self.send_header("Content-Type", TYPES[os.path.splitext(file)[1]])
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Cache-Control", cache_control(os.path.basename(file)))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if send_body:
            with open(body, "rb") as source:
                while chunk := source.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, format, *args):
        if os.environ.get("SERVE_WEB_QUIET") != "1":
            super().log_message(format, *args)


def lan_address():
    """This machine's address on the local network, as other devices reach it."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("192.0.2.1", 9))  # no packet is sent
            return probe.getsockname()[0]
        except OSError:
            return socket.gethostname()


def main():
    parser = argparse.ArgumentParser(description="Serves the built web page.")
    parser.add_argument("folder", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build-web"))
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="listen on every address, not only 127.0.0.1")
    parser.add_argument("--cert", help="certificate (PEM) to serve over HTTPS")
    parser.add_argument("--key", help="the certificate's private key (PEM)")
    args = parser.parse_args()
    if bool(args.cert) != bool(args.key):
        parser.error("--cert and --key go together")

    PageHandler.folder = os.path.realpath(args.folder)
    if not os.path.isfile(os.path.join(PageHandler.folder, "index.html")):
        sys.exit(f"serve-web.py: no page in {PageHandler.folder} (build it with scripts/build-web.sh --page)")
    server = http.server.ThreadingHTTPServer(("0.0.0.0" if args.lan else "127.0.0.1", args.port), PageHandler)
    scheme = "http"
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    host = lan_address() if args.lan else "127.0.0.1"
    print(f"Sprint Hurdles in the browser: {scheme}://{host}:{server.server_address[1]}/ (Ctrl-C stops the server)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
