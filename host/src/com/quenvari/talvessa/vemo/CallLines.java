package com.quenvari.talvessa.vemo;

import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

/**
 * The host's standard output with its host-call lines: a call the same as the line just before it is counted
 * instead of printed again, and the count comes out as one line before the next other output (a scene that
 * asks the video gate every few frames would otherwise fill the run's output).
 */
final class CallLines {
    private final PrintStream original;
    private String last;
    private int repeats;
    private int firstRepeat;
    private int lastRepeat;
    private boolean printingCall;

    private CallLines(PrintStream original) {
        this.original = original;
    }

    /** Puts itself between System.out and the stream it had; the answer takes the host calls. */
    static CallLines install() {
        final CallLines lines = new CallLines(System.out);
        System.setOut(new PrintStream(new OutputStream() {
            @Override
            public void write(int b) {
                lines.before();
                lines.original.write(b);
            }

            @Override
            public void write(byte[] bytes, int offset, int length) {
                lines.before();
                lines.original.write(bytes, offset, length);
            }

            @Override
            public void flush() {
                lines.original.flush();
            }
        }, true, StandardCharsets.UTF_8));
        return lines;
    }

    /** One host call the activity saw at that frame. */
    synchronized void call(int frame, String call) {
        if (call.equals(last)) {
            if (repeats++ == 0)
                firstRepeat = frame;
            lastRepeat = frame;
            return;
        }
        flushRepeats();
        printingCall = true;
        System.out.printf("frame %4d  host call   %s%n", frame, call);
        printingCall = false;
        last = call;
    }

    /** Output other than a host call: the count of repeats first, and the next call prints again. */
    private synchronized void before() {
        if (printingCall)
            return;
        flushRepeats();
        last = null;
    }

    private void flushRepeats() {
        if (repeats == 0)
            return;
        final String line = String.format("frame %4d  host call   %s again, %d more time%s from frame %d%n", lastRepeat, last,
                repeats, repeats == 1 ? "" : "s", firstRepeat);
        repeats = 0;
        original.print(line);
    }
}
