"""Loopback FTP server for the upload tests (pyftpdlib).

Prints "PORT <n>" once it listens. Users: writer/secret (may write), reader/secret (read only).
Every command received is appended to the command log, the password masked. A file whose name
holds "full" is refused with 452 after its data has arrived, as a full disk would.
"""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class FullDiskDTP(DTPHandler):
    def handle_close(self):
        name = getattr(self.file_obj, "name", "") or ""
        if not self._closed and self.receive and "full" in name:
            self.transfer_finished = False
            self._resp = ("452 Insufficient storage space.", logging.debug)
            self.close()
            return
        super().handle_close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user("writer", "secret", args.root, perm="elradfmw")
    authorizer.add_user("reader", "secret", args.root, perm="elr")

    class RecordingHandler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            with open(args.log, "a") as log:
                log.write(("PASS ******" if cmd == "PASS" else line) + "\n")
            super().pre_process_command(line, cmd, arg)

    RecordingHandler.authorizer = authorizer
    RecordingHandler.dtp_handler = FullDiskDTP
    RecordingHandler.permit_foreign_addresses = False
    logging.basicConfig(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 0), RecordingHandler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
