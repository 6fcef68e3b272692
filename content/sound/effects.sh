# Sound effect recipes, read by ./render.
#
# Each recipe stacks layers (see layer, bell and pluck in render); the renderer mixes them,
# trims trailing silence, fades the ends and normalises the peak. One line per file:
# file name, recipe, and "loop" for sounds that repeat while something goes on.
effects=(
    "generic-click    fx_click         once"
    "generic-button   fx_button        once"
    "money-flowing    fx_money_flowing once"
    "customer-pays    fx_customer_pays once"
    "customer-lost    fx_customer_lost once"
    "customer-happy   fx_customer_happy once"
    "customer-angry   fx_customer_angry once"
    "device-tap       fx_device_tap    once"
    "coin-pickup      fx_coin_pickup   once"
    "order-pop-up     fx_order_pop_up  once"
    "event-pop-up     fx_event_pop_up  once"
    "item-served      fx_item_served   once"
    "item-trashed     fx_item_trashed  once"
    "on-plate         fx_on_plate      once"
    "frying-loop      fx_frying_loop   loop"
    "food-done        fx_food_done     once"
    "food-burned      fx_food_burned   once"
    "upgrading-item   fx_upgrading     once"
    "combo-1          fx_combo_1       once"
    "combo-2          fx_combo_2       once"
    "combo-3          fx_combo_3       once"
    "combo-4          fx_combo_4       once"
    "combo-5          fx_combo_5       once"
    "like             fx_like          once"
    "star-1           fx_star_1        once"
    "star-2           fx_star_2        once"
    "star-3           fx_star_3        once"
    "level-won        fx_level_won     once"
    "level-failed     fx_level_failed  once"
    "unlock           fx_unlock        once"
    "purchase         fx_purchase      once"
    "window-open      fx_window_open   once"
    "window-close     fx_window_close  once"
    "surfer-sfx       fx_surfer        once"
    "dragon-sfx       fx_dragon        once"
    "leprechaun-sfx   fx_leprechaun    once"
    "geisha-sfx       fx_geisha        once"
)

# A light wooden tap.
fx_click() {
    layer 0 synth 0.09 sine 2300/1200 fade l 0.001 0.09 0.088
    layer 0 synth 0.012 pinknoise bandpass 3000 1q fade l 0 0.012 0.011 gain -8
}

# A round, rubbery pop for buttons.
fx_button() {
    layer 0 synth 0.11 sine 480/960 fade q 0.003 0.11 0.08
    layer 0 synth 0.09 triangle 960/1440 fade l 0.002 0.09 0.08 gain -14
    layer 0 synth 0.01 pinknoise lowpass 2500 fade l 0 0.01 0.009 gain -10
}

# One coin: a small bright bell and a tick.
coin() { # coin START FREQ GAIN
    bell "$1" "$2" 0.22 "$3"
    layer "$1" synth 0.008 whitenoise highpass 5000 fade l 0 0.008 0.007 gain "$(( $3 - 12 ))"
}

# Coins pouring into a heap.
fx_money_flowing() {
    local t=0 f
    for f in 2637 3136 2794 3520 2960 3322 2637 3951 3136 3520 2794 4186; do
        coin "$t" "$f" -2
        t="$(awk -v t="$t" 'BEGIN { print t + 0.075 }')"
    done
}

# The till: drawer latch, then a two-note chime and a few coins.
fx_customer_pays() {
    layer 0 synth 0.03 pinknoise bandpass 1800 2q fade l 0 0.03 0.028 gain -6
    bell 0.03 "$(hz E6)" 0.5 0
    bell 0.12 "$(hz C7)" 0.55 -1
    coin 0.2 3322 -8
    coin 0.26 2960 -9
}

# A let-down "oh-oh", two soft falling notes.
fx_customer_lost() {
    layer 0    synth 0.2 triangle "$(hz E5)" lowpass 2000 fade q 0.01 0.2 0.06
    layer 0.2  synth 0.36 triangle "$(hz C5)/$(hz B4)" lowpass 1800 tremolo 6 20 fade q 0.01 0.36 0.2
}

# A pleased customer: a bright, rising "mm-hm!" of two sung notes and a sparkle.
fx_customer_happy() {
    layer 0    synth 0.13 triangle "$(hz C5)/$(hz E5)" lowpass 2600 tremolo 9 15 fade q 0.01 0.13 0.05
    layer 0.13 synth 0.22 triangle "$(hz G5)/$(hz C6)" lowpass 3000 tremolo 7 20 fade q 0.01 0.22 0.12
    bell 0.2 "$(hz E7)" 0.3 -10
}

# A cross customer: a low, buzzing "hmph" that sags.
fx_customer_angry() {
    layer 0    synth 0.1 square "$(hz A3)/$(hz G3)" lowpass 900 fade q 0.005 0.1 0.03 gain -6
    layer 0.1  synth 0.28 sawtooth "$(hz F3)/$(hz C3)" lowpass 700 tremolo 24 45 fade q 0.01 0.28 0.16 gain -4
    layer 0    synth 0.02 brownnoise lowpass 600 fade l 0 0.02 0.018 gain -8
}

# A tap on a device: a soft knock on wood and a little rising blip.
fx_device_tap() {
    layer 0    synth 0.06 sine 520/260 fade l 0.001 0.06 0.055
    layer 0    synth 0.01 pinknoise bandpass 1600 1.5q fade l 0 0.01 0.009 gain -8
    layer 0.02 synth 0.05 sine 900/1400 fade q 0.002 0.05 0.03 gain -10
}

# Coins collected from the counter: one bright coin that flies to the purse.
fx_coin_pickup() {
    coin 0 3136 0
    coin 0.06 4186 -3
    layer 0 synth 0.12 sine 1800/3600 fade q 0.005 0.12 0.08 gain -16
}

# An order bubble appears: a rising pop and a tiny bell.
fx_order_pop_up() {
    layer 0 synth 0.08 sine 380/1150 fade q 0.002 0.08 0.04
    bell 0.05 "$(hz G6)" 0.28 -6
}

# A quick rising arpeggio for news and offers.
fx_event_pop_up() {
    bell 0    "$(hz C6)" 0.4 -2
    bell 0.07 "$(hz E6)" 0.4 -2
    bell 0.14 "$(hz G6)" 0.45 -2
    bell 0.21 "$(hz C7)" 0.6 0
}

# A dish slides to the customer: a soft swish and a pleased pop.
fx_item_served() {
    layer 0    synth 0.18 pinknoise bandpass 1400 0.8q fade q 0.06 0.18 0.1 gain -4
    layer 0.12 synth 0.1 sine 620/940 fade q 0.003 0.1 0.06
    bell 0.14 "$(hz A6)" 0.3 -6
}

# Into the bin: a dull thud, a rattle, the lid.
fx_item_trashed() {
    layer 0    synth 0.16 sine 150/55 fade l 0.002 0.16 0.14
    layer 0    synth 0.05 brownnoise lowpass 900 fade l 0 0.05 0.045 gain -4
    layer 0.09 synth 0.04 pinknoise bandpass 900 2q fade l 0 0.04 0.035 gain -8
    layer 0.15 synth 0.04 pinknoise bandpass 1100 2q fade l 0 0.04 0.035 gain -10
    layer 0.24 synth 0.06 sine 420/300 fade l 0.001 0.06 0.055 gain -6
    layer 0.24 synth 0.015 pinknoise bandpass 2500 2q fade l 0 0.015 0.014 gain -10
}

# Food set on a plate: a short ceramic clink.
fx_on_plate() {
    layer 0 synth 0.012 brownnoise lowpass 700 fade l 0 0.012 0.011 gain -6
    bell 0.004 2450 0.2 -2
    bell 0.004 3710 0.12 -9
}

# Oil sizzling round frying food, 3 s that loop: the tremolo speeds fit whole cycles into
# the loop, and the crackles stay clear of the seam.
fx_frying_loop() {
    layer 0 synth 3 pinknoise highpass 1800 lowpass 7500 tremolo 2 30 tremolo 5 20
    layer 0 synth 3 brownnoise bandpass 600 0.7q tremolo 1 40 gain -14
    local t
    for t in 0.11 0.37 0.52 0.9 1.13 1.41 1.66 1.8 2.08 2.35 2.61 2.84; do
        layer "$t" synth 0.006 whitenoise highpass 3000 fade l 0 0.006 0.005 gain -3
    done
    layer 2.994 synth 0.006 sine 1 gain -120
}

# Food is ready: a clear two-note ding.
fx_food_done() {
    bell 0    "$(hz E6)" 0.7 0
    bell 0.1  "$(hz A6)" 0.8 0
}

# Burnt: a hiss that dies down over a low, glum note.
fx_food_burned() {
    layer 0 synth 0.75 pinknoise highpass 1800 lowpass 5000 lowpass 5000 tremolo 17 70 fade t 0.01 0.75 0.65 gain -6
    layer 0.02 synth 0.5 triangle 300/130 lowpass 1200 fade q 0.01 0.5 0.3 gain -2
}

# A device gets better: a climbing shimmer that lands on a chord.
fx_upgrading() {
    layer 0 synth 0.5 triangle 300/1200 tremolo 18 50 lowpass 4000 fade q 0.05 0.5 0.05 gain -6
    bell 0.48 "$(hz G6)" 0.7 -2
    bell 0.48 "$(hz B6)" 0.7 -4
    bell 0.48 "$(hz D7)" 0.7 -4
}

# Combos climb the scale; the fifth adds a sparkle.
combo() { # combo NOTE FIFTH [SPARKLE]
    bell 0    "$(hz "$1")" 0.42 0
    bell 0.06 "$(hz "$2")" 0.42 -4
    if [[ -n "${3:-}" ]]; then
        bell 0.12 "$(hz "$3")" 0.5 -4
        layer 0.1 synth 0.3 whitenoise highpass 7000 tremolo 30 80 fade q 0.02 0.3 0.2 gain -20
    fi
}
fx_combo_1() { combo C6 G6; }
fx_combo_2() { combo D6 A6; }
fx_combo_3() { combo E6 B6; }
fx_combo_4() { combo G6 D7; }
fx_combo_5() { combo A6 E7 A7; }

# A like: a bubbly blip.
fx_like() {
    layer 0 synth 0.09 sine 700/1400 fade q 0.003 0.09 0.05
    bell 0.06 "$(hz E7)" 0.22 -8
}

# Stars on the result: each one a chime with a glint, higher and fuller.
star() { # star NOTE...
    local n t=0
    for n in "$@"; do
        bell "$t" "$(hz "$n")" 0.7 -1
        t="$(awk -v t="$t" 'BEGIN { print t + 0.03 }')"
    done
    layer 0 synth 0.45 whitenoise highpass 6500 tremolo 25 70 fade q 0.01 0.45 0.35 gain -22
}
fx_star_1() { star E6; }
fx_star_2() { star G6 B6; }
fx_star_3() { star C7 E7 G7; }

# A soft brass-like voice: triangle and sine, rounded with a lowpass.
horn() { # horn START NOTE DURATION GAIN
    local f
    f="$(hz "$2")"
    layer "$1" synth "$3" triangle "$f" lowpass 2500 fade q 0.02 "$3" 0.08 gain "$4"
    layer "$1" synth "$3" sine "$(awk -v f="$f" 'BEGIN { print f * 2 }')" fade q 0.02 "$3" 0.08 gain "$(( $4 - 8 ))"
}

# Level won: a short fanfare with bells.
fx_level_won() {
    horn 0    G4 0.14 -2
    horn 0.15 C5 0.14 -2
    horn 0.3  E5 0.14 -2
    horn 0.45 G5 0.9 0
    horn 0.45 E5 0.9 -4
    horn 0.45 C5 0.9 -6
    bell 0.45 "$(hz C7)" 1.2 -6
    bell 0.6  "$(hz E7)" 1.1 -8
    bell 0.75 "$(hz G7)" 1.0 -10
}

# Level failed: a gentle, falling phrase, sorry rather than harsh.
fx_level_failed() {
    horn 0    G4 0.28 -2
    horn 0.3  F#4 0.28 -2
    horn 0.6  F4 0.28 -2
    layer 0.9 synth 0.9 triangle "$(hz E4)" lowpass 1800 tremolo 5 25 fade q 0.02 0.9 0.5
}

# Something opens up: a latch, a rising shimmer and a bright chord.
fx_unlock() {
    layer 0    synth 0.03 pinknoise bandpass 2200 2q fade l 0 0.03 0.028 gain -4
    layer 0.03 synth 0.03 sine 900/600 fade l 0 0.03 0.028 gain -6
    layer 0.08 synth 0.35 whitenoise highpass 5000 tremolo 28 70 fade q 0.15 0.35 0.15 gain -20
    bell 0.25 "$(hz C6)" 0.8 -2
    bell 0.25 "$(hz G6)" 0.8 -4
    bell 0.32 "$(hz E7)" 0.8 -6
}

# A purchase: two coins and a ringing "bling".
fx_purchase() {
    coin 0    3136 -4
    coin 0.07 3951 -4
    bell 0.16 "$(hz G6)" 0.7 -2
    bell 0.22 "$(hz D7)" 0.7 -4
}

# A window slides in: an airy swish going up.
fx_window_open() {
    layer 0 synth 0.22 pinknoise bandpass 900 0.7q fade q 0.12 0.22 0.1 gain -2
    layer 0 synth 0.22 sine 280/560 fade q 0.1 0.22 0.1 gain -8
}

# A window slides away: the swish going down, and a soft landing.
fx_window_close() {
    layer 0    synth 0.18 pinknoise bandpass 700 0.7q fade q 0.05 0.18 0.12 gain -2
    layer 0    synth 0.18 sine 520/260 fade q 0.05 0.18 0.12 gain -8
    layer 0.15 synth 0.05 sine 160/90 fade l 0.002 0.05 0.045 gain -6
}

# The surfer: a wave breaking under a ukulele strum.
fx_surfer() {
    layer 0 synth 1.4 pinknoise lowpass 1800 fade q 0.45 1.4 0.8 gain -6
    pluck 0.3  "$(hz G4)" 1.0 -4
    pluck 0.33 "$(hz C4)" 1.0 -4
    pluck 0.36 "$(hz E4)" 1.0 -4
    pluck 0.39 "$(hz A4)" 1.0 -4
    pluck 0.6  "$(hz G5)" 0.8 -6
}

# The dragon: festival drums under a small gong.
fx_dragon() {
    local t
    for t in 0 0.16 0.32; do
        layer "$t" synth 0.14 sine 110/55 fade l 0.002 0.14 0.12 gain -2
        layer "$t" synth 0.02 brownnoise lowpass 1200 fade l 0 0.02 0.018 gain -8
    done
    bell 0.48 196 1.3 -2
    bell 0.48 247 1.1 -10
}

# The leprechaun: a jig figure on a plucked fiddle and a twinkle.
fx_leprechaun() {
    local n t=0
    for n in D6 F#6 A6 F#6 A6 D7; do
        pluck "$t" "$(hz "$n")" 0.35 -2
        t="$(awk -v t="$t" 'BEGIN { print t + 0.09 }')"
    done
    bell 0.56 "$(hz A7)" 0.4 -12
}

# The geisha: a koto-like pentatonic run and two wood-block taps.
fx_geisha() {
    local n t=0
    for n in A5 G5 E5 D5 C5; do
        pluck "$t" "$(hz "$n")" 0.7 -2
        t="$(awk -v t="$t" 'BEGIN { print t + 0.11 }')"
    done
    layer 0.62 synth 0.05 sine 1050 fade l 0.001 0.05 0.045 gain -8
    layer 0.78 synth 0.05 sine 1400 fade l 0.001 0.05 0.045 gain -8
}
