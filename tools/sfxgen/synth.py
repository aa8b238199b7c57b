"""Building blocks: oscillators, envelopes, a seeded noise source and a mixing buffer.
Everything is plain floats at RATE; nothing depends on the machine or the clock."""
import math

RATE = 32000


def frames(seconds):
    return int(round(seconds * RATE))


class Noise:
    """White noise from a 32-bit xorshift, so every run draws the same values."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def sine(phase):
    return math.sin(2 * math.pi * phase)


def triangle(phase):
    p = phase % 1.0
    return 4 * p - 1 if p < 0.5 else 3 - 4 * p


def square(phase, duty=0.5):
    return 1.0 if phase % 1.0 < duty else -1.0


def soft_square(phase):
    """A square's first three odd harmonics: buzzy without aliasing."""
    return sine(phase) + sine(3 * phase) / 3 + sine(5 * phase) / 5


def envelope(t, attack, decay):
    """Linear attack, then exponential decay with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


class Buffer:
    """A mono mix bus; `wrap` folds anything past the end back to the start (loops)."""

    def __init__(self, seconds, wrap=False):
        self.samples = [0.0] * frames(seconds)
        self.wrap = wrap

    def add(self, start, samples, gain=1.0):
        at = frames(start)
        n = len(self.samples)
        for i, s in enumerate(samples):
            j = at + i
            if j >= n:
                if not self.wrap:
                    break
                j %= n
            self.samples[j] += s * gain

    def normalised(self, peak):
        top = max(abs(s) for s in self.samples) or 1.0
        return [s * peak / top for s in self.samples]


def tone(freq, seconds, wave=sine, attack=0.005, decay=0.1, vibrato=0.0, vib_rate=6.0,
         glide_to=None):
    """One note. `freq` may glide exponentially to `glide_to` over the note."""
    out = []
    phase = 0.0
    n = frames(seconds)
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / n)
        f *= 1 + vibrato * sine(vib_rate * t)
        phase += f / RATE
        out.append(wave(phase) * envelope(t, attack, decay))
    fade = min(n, frames(0.012))  # no click at the cut
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    return out


def bell(freq, seconds, decay=0.4):
    """Inharmonic partials that die away faster the higher they are."""
    partials = [(1.0, 1.0), (2.76, 0.5), (5.4, 0.25), (8.93, 0.12)]
    out = [0.0] * frames(seconds)
    for ratio, gain in partials:
        if freq * ratio > 0.45 * RATE:
            continue  # it would fold back as a false tone
        note = tone(freq * ratio, seconds, decay=decay / ratio ** 0.5, attack=0.002)
        for i, s in enumerate(note):
            out[i] += s * gain
    return out


def noise(seconds, seed, attack=0.002, decay=0.05, low=0.0, high=1.0, sweep_to=None):
    """Filtered noise: a one-pole low-pass whose cutoff (0..1 of the band) may sweep,
    minus a one-pole low-pass at `low` (a crude band-pass)."""
    src = Noise(seed)
    n = frames(seconds)
    lp = hp = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        cut = high if sweep_to is None else high + (sweep_to - high) * i / n
        x = src.next()
        lp += (x - lp) * cut
        hp += (lp - hp) * low
        out.append((lp - hp) * envelope(t, attack, decay))
    return out


def note_freq(name):
    """'A4' = 440 Hz; sharps as '#', flats as 'b'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[0] == "b":
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)
