"""Loopback SMTP server for the e-mail tests (aiosmtpd).

Prints "PORT <n>" once it listens. Every message that arrives is appended to the output file as
one JSON line: the HELO name, the envelope, the raw content and its parsed MIME parts.
"""
import argparse
import base64
import email
import email.policy
import json
import socket
import sys
import time

from aiosmtpd.controller import Controller


class Recorder:
    def __init__(self, path):
        self.path = path

    async def handle_DATA(self, server, session, envelope):
        content = envelope.original_content
        message = email.message_from_bytes(content, policy=email.policy.compat32)
        parts = []
        for part in message.walk():
            if part.is_multipart():
                continue
            payload = part.get_payload(decode=True) or b""
            parts.append({
                "content_type": part.get_content_type(),
                "filename": part.get_filename() or "",
                "encoding": part.get("Content-Transfer-Encoding", ""),
                "payload": base64.b64encode(payload).decode(),
            })
        record = {
            "helo": session.host_name,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "content": base64.b64encode(content).decode(),
            "headers": [[k, v] for k, v in message.items()],
            "defects": [str(d) for d in message.defects],
            "parts": parts,
        }
        with open(self.path, "a") as out:
            out.write(json.dumps(record) + "\n")
        return "250 Message accepted for delivery"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    port = free_port()
    controller = Controller(Recorder(args.out), hostname="127.0.0.1", port=port)
    controller.start()
    print("PORT %d" % port, flush=True)
    try:
        while True:
            time.sleep(3600)
    finally:
        controller.stop()


if __name__ == "__main__":
    sys.exit(main())
