package com.quenvari.talvessa.vemo.basegameutils;

/** The host's analytics object; the module only keeps a reference to it. */
public final class TalkingDataHelp {
    private static final TalkingDataHelp INSTANCE = new TalkingDataHelp();

    private TalkingDataHelp() {}

    public static TalkingDataHelp getInstance() {
        return INSTANCE;
    }
}
