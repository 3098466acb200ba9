#pragma once
// The serial link to a controller board: one port at a time, raw 8N1 bytes, every call blocking
// the calling thread until its answer or its time-out. Ports are numbered 1 to 255; a number
// stands for a device path (see the port map in the README: VIRELOOM_SERIAL_PORTS).
//
// The last argument of the three combined calls, when 1, discards the characters received and
// not yet read before the command is sent, so that a late answer to an earlier command is not
// taken for this one's.

#if defined(VIRELOOMTTY_LIBRARY)
#define VIRELOOMTTY_API __attribute__((visibility("default")))
#else
#define VIRELOOMTTY_API
#endif

// Speed codes: 0 2400, 1 4800, 2 9600, 3 19200, 4 38400, 5 57600, 6 115200 baud. 1 when known;
// an unknown code leaves the speed as it was. Takes effect at the next connect.
VIRELOOMTTY_API int rTtySetBaudRate(int code);
// Selects port 1..255 for the next connect; 1 when the number is in range.
VIRELOOMTTY_API int rTtySetPort(int port);
// Opens the selected port for this process alone; non-zero when open. A port that does not exist,
// is not a terminal or is held by another program gives 0.
VIRELOOMTTY_API int rTtyConnect();
// Closes the port, leaving its settings as found.
VIRELOOMTTY_API void rTtyDisconnect();

// Discards the characters received and not yet read.
VIRELOOMTTY_API void FlushInBuffer();
// Sends text; non-zero when the awaited character arrives within the time-out (the characters
// before it are dropped).
VIRELOOMTTY_API int SendStrAndWaitFor(const char* text, char awaited, int timeoutMs, int flushFirst);
// Sends the text held in buffer, then fills buffer with the answer up to the end character (left
// out) as zero-terminated text; non-zero when the end character came before the time-out and
// before size - 1 characters.
VIRELOOMTTY_API int SendAndGetStrUptoChar(char end, char* buffer, int size, int timeoutMs, int flushFirst);
// Sends the text held in buffer, then fills buffer with exactly size received bytes; non-zero when
// all of them came within the time-out.
VIRELOOMTTY_API int SendAndGetBlock(char* buffer, int size, int timeoutMs, int flushFirst);
// Sends one byte; non-zero when it was handed to the port.
VIRELOOMTTY_API int SendChar(unsigned char byte);
// Non-zero when the byte arrives within the time-out (the bytes before it are dropped).
VIRELOOMTTY_API int WaitFor(unsigned char byte, int timeoutMs);
// As SendAndGetStrUptoChar without sending anything first.
VIRELOOMTTY_API int GetStrUptoChar(char end, char* buffer, int size, int timeoutMs);
