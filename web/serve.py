#!/usr/bin/env python3
"""Serves the web folder on 127.0.0.1 for trying the game.

The page runs threads, which browsers allow only in a cross-origin isolated page, so every
response carries the two isolation headers (unless --plain: then the page's own worker,
web/isolation_worker.js, adds them as it would behind any plain web server).
"""
import argparse
import functools
import http.server


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    isolate = True

    def end_headers(self):
        if self.isolate:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--plain", action="store_true",
                        help="send no isolation headers, as a plain web server (the page's own "
                             "worker then adds them)")
    args = parser.parse_args()
    IsolatedHandler.isolate = not args.plain
    handler = functools.partial(IsolatedHandler, directory=args.folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print(f"Furrow is served on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
