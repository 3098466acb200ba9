"""A scripted SMTP peer for what a real server will not do: split and multi-line replies,
refusals at any step, silence. Prints "PORT <n>" once it listens.

The script is a JSON object: "greeting" (a list of chunks sent with a pause between them, or
null for silence), "replies" (verb -> reply, default "250 OK"; DATA defaults to 354) and
"end_of_data" (the reply after the final dot). Each connection and every line received is
appended to the log.
"""
import argparse
import json
import socket
import sys
import threading
import time


def serve(conn, script, log_path):
    def log(text):
        with open(log_path, "a") as log_file:
            log_file.write(text + "\n")

    log("CONNECT")
    greeting = script.get("greeting", ["220 fake ready\r\n"])
    with conn:
        if greeting is None:
            time.sleep(60)
            return
        for chunk in greeting:
            conn.sendall(chunk.encode())
            time.sleep(0.05)
        replies = script.get("replies", {})
        buffer = b""
        in_data = False
        while True:
            data = conn.recv(65536)
            if not data:
                return
            buffer += data
            while b"\r\n" in buffer:
                line, buffer = buffer.split(b"\r\n", 1)
                text = line.decode("latin-1")
                if in_data:
                    if text == ".":
                        in_data = False
                        log("END-OF-DATA")
                        conn.sendall(script.get("end_of_data", "250 OK\r\n").encode())
                    continue
                log(text)
                verb = text.split(" ")[0].split(":")[0].upper()
                default = "354 go ahead\r\n" if verb == "DATA" else "250 OK\r\n"
                reply = replies.get(verb, default)
                if reply is None:
                    continue
                conn.sendall(reply.encode())
                if verb == "DATA" and reply.startswith("354"):
                    in_data = True
                if verb == "QUIT":
                    return


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    script = json.loads(args.script)
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, script, args.log), daemon=True).start()


if __name__ == "__main__":
    sys.exit(main())
