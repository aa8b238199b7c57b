"""The game's sounds, each a function that returns mono samples at synth.RATE.
Peaks are set per sound so that they sit together at the game's volumes; the menu
loop is quieter, since it plays under the button taps."""
from synth import (Buffer, bell, noise, note_freq as nf, soft_square, square, tone, triangle)

SFX_PEAK = 0.7
MUSIC_PEAK = 0.45


def countdown():
    """Three short beeps, a third of a second apart: the charge-up second before the start."""
    out = Buffer(0.85)
    for i in range(3):
        out.add(i / 3, tone(nf("A5"), 0.12, wave=triangle, decay=0.05))
    return out.normalised(SFX_PEAK)


def whistle():
    """A referee's pea whistle: a high tone trilled by the rattling pea, with breath."""
    out = Buffer(0.5)
    out.add(0, tone(2900, 0.48, attack=0.02, decay=0.6, vibrato=0.035, vib_rate=32))
    out.add(0, noise(0.48, seed=11, attack=0.02, decay=0.3, low=0.3, high=0.9), 0.15)
    return out.normalised(SFX_PEAK)


def jump():
    """Take-off: a quick upward sweep over a puff of air."""
    out = Buffer(0.2)
    out.add(0, tone(260, 0.18, wave=triangle, decay=0.07, glide_to=720))
    out.add(0, noise(0.15, seed=21, decay=0.04, low=0.05, high=0.5), 0.35)
    return out.normalised(SFX_PEAK)


def perfect():
    """Perfect: a bright rising major arpeggio with a sparkle on top."""
    out = Buffer(0.6)
    for i, name in enumerate(["C6", "E6", "G6", "C7"]):
        out.add(i * 0.06, tone(nf(name), 0.3, wave=triangle, decay=0.12))
    out.add(0.18, bell(nf("C7"), 0.4, decay=0.25), 0.4)
    return out.normalised(SFX_PEAK)


def great():
    """Great: two rising notes, plainer than Perfect."""
    out = Buffer(0.35)
    out.add(0, tone(nf("G5"), 0.15, wave=triangle, decay=0.07))
    out.add(0.09, tone(nf("C6"), 0.25, wave=triangle, decay=0.1))
    return out.normalised(SFX_PEAK)


def bad():
    """Bad: a low buzz that sags."""
    out = Buffer(0.32)
    out.add(0, tone(233, 0.3, wave=soft_square, attack=0.01, decay=0.15, glide_to=150))
    return out.normalised(SFX_PEAK * 0.85)


def hurdle_hit():
    """A knocked hurdle: a dull thud and the rattle of the rail."""
    out = Buffer(0.45)
    out.add(0, tone(110, 0.25, decay=0.08, glide_to=70))
    out.add(0, noise(0.3, seed=31, decay=0.06, low=0.1, high=0.7), 0.5)
    out.add(0.01, bell(430, 0.4, decay=0.12), 0.35)
    return out.normalised(SFX_PEAK)


def land():
    """Landing: a soft footfall."""
    out = Buffer(0.14)
    out.add(0, tone(95, 0.12, decay=0.035, glide_to=60))
    out.add(0, noise(0.08, seed=41, decay=0.02, low=0.02, high=0.25), 0.6)
    return out.normalised(SFX_PEAK * 0.8)


def coin():
    """A coin picked up: two quick bright notes."""
    out = Buffer(0.22)
    out.add(0, tone(nf("B5"), 0.06, wave=square, decay=0.05), 0.5)
    out.add(0.055, tone(nf("E6"), 0.16, wave=square, decay=0.06), 0.5)
    return out.normalised(SFX_PEAK * 0.8)


def coin_tick():
    """The counter ticking up: a tiny metallic click."""
    out = Buffer(0.04)
    out.add(0, bell(2400, 0.04, decay=0.01))
    return out.normalised(SFX_PEAK * 0.6)


def finish():
    """Crossing the line: two bell strikes."""
    out = Buffer(0.7)
    out.add(0, bell(nf("E6"), 0.6, decay=0.3))
    out.add(0.12, bell(nf("E6"), 0.55, decay=0.3), 0.8)
    return out.normalised(SFX_PEAK)


def _jingle(notes, chord, wave, step, hold):
    out = Buffer(step * len(notes) + hold + 0.05)
    for i, name in enumerate(notes):
        out.add(i * step, tone(nf(name), step * 1.6, wave=wave, decay=step))
    for name in chord:
        out.add(step * len(notes), tone(nf(name), hold, wave=wave, attack=0.01, decay=hold / 2.5,
                                        vibrato=0.004))
    return out


def win():
    """Winning: a fanfare up to a held major chord."""
    out = _jingle(["C5", "E5", "G5", "C6", "E6"], ["C5", "G5", "C6", "E6"], triangle, 0.11, 0.75)
    return out.normalised(SFX_PEAK)


def lose():
    """Losing: a slow fall to a dull minor chord."""
    out = _jingle(["G4", "F#4", "F4"], ["E4", "G4", "B3"], soft_square, 0.22, 0.6)
    return out.normalised(SFX_PEAK * 0.8)


def tap():
    """A button tap: a short wooden pop."""
    out = Buffer(0.05)
    out.add(0, tone(1300, 0.045, decay=0.012, glide_to=700))
    return out.normalised(SFX_PEAK * 0.7)


def refuse():
    """A tap on a button that cannot be used now: a muted low double knock."""
    out = Buffer(0.095)
    for t in (0, 0.05):
        out.add(t, tone(190, 0.04, wave=soft_square, decay=0.015, glide_to=150), 0.8)
    return out.normalised(SFX_PEAK * 0.6)


def card_flip():
    """A card turned over: a swish of air that rises."""
    out = Buffer(0.2)
    out.add(0, noise(0.18, seed=51, attack=0.04, decay=0.05, low=0.05, high=0.15, sweep_to=0.7))
    out.add(0.13, tone(1800, 0.05, decay=0.015), 0.3)
    return out.normalised(SFX_PEAK * 0.8)


def purchase():
    """Buying: the till's ring and a coin chord."""
    out = Buffer(0.6)
    out.add(0, noise(0.05, seed=61, decay=0.015, low=0.4, high=0.95), 0.5)
    out.add(0.04, bell(nf("G6"), 0.5, decay=0.25))
    out.add(0.1, bell(nf("C7"), 0.45, decay=0.25), 0.7)
    return out.normalised(SFX_PEAK)


def gift():
    """The next-day gift: a shimmer of bells climbing two octaves."""
    out = Buffer(1.0)
    for i, name in enumerate(["C6", "E6", "G6", "C7", "E7", "G7"]):
        out.add(i * 0.07, bell(nf(name), 0.55, decay=0.2), 0.8 - i * 0.08)
    out.add(0.42, tone(nf("C6"), 0.55, wave=triangle, decay=0.25), 0.5)
    return out.normalised(SFX_PEAK)


BPM = 112
BEAT = 60 / BPM


def menu_loop():
    """Four bars for the ready screen and the shop. Notes that ring past the end wrap
    round to the start, so the loop has no seam."""
    bars = 4
    out = Buffer(bars * 4 * BEAT, wrap=True)
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    roots = ["C3", "A2", "F2", "G2"]
    melody = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5",
              "C5", "E5", "G5", "E5", "F5", "E5", "D5", "B4"]
    for bar in range(bars):
        start = bar * 4 * BEAT
        for beat in range(4):
            t = start + beat * BEAT
            out.add(t, tone(nf(roots[bar]), BEAT * 0.9, wave=triangle, decay=0.25), 0.55)
            for name in chords[bar]:
                out.add(t + BEAT / 2, tone(nf(name), BEAT * 0.45, wave=triangle, decay=0.08), 0.16)
            out.add(t, noise(0.05, seed=71 + beat, decay=0.012, low=0.5, high=0.95), 0.12)
        for step in range(4):
            name = melody[bar * 4 + step]
            out.add(start + step * BEAT, tone(nf(name), BEAT * 0.8, wave=triangle, decay=0.2), 0.3)
    return out.normalised(MUSIC_PEAK)


# Resource name under Audio/ -> the function that makes it.
SOUNDS = {
    "Countdown": countdown, "Whistle": whistle, "Jump": jump, "Perfect": perfect,
    "Great": great, "Bad": bad, "HurdleHit": hurdle_hit, "Land": land, "Coin": coin,
    "CoinTick": coin_tick, "Finish": finish, "Win": win, "Lose": lose, "Tap": tap,
    "Refuse": refuse, "CardFlip": card_flip, "Purchase": purchase, "Gift": gift, "MenuLoop": menu_loop,
}
