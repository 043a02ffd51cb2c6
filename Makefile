# make play: set up, build and run the game.  make test: set up, build and run every test.
# make fuzz, make soak: the fuzz targets and the sanitizer soak, each in a build of its own.
BUILD ?= build
CONFIG ?= RelWithDebInfo
WERROR ?= ON
ARGS ?=
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 180
SOAK_MATCHES ?= 300

.PHONY: play test build deps bench install fuzz soak clean

deps:
	./scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) -DBOXING_WERROR=$(WERROR)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

play: build
	./scripts/play.sh $(BUILD) $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $$(nproc)

# The game in PREFIX/bin and its assets in PREFIX/share/boxing; the prefix can be moved later.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Each target in fuzz/ for FUZZ_SECONDS (clang, libFuzzer, ASan and UBSan); fails on a finding
# and prints the file that reproduces it.
fuzz: deps
	./scripts/fuzz.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

# SOAK_MATCHES bot matches under ASan and UBSan, each result checked against the stored coins.
# No leak is suppressed: the soak never starts SDL's video, the one place libraries outside the
# project leak at exit (the system's D-Bus library that SDL loads, and drivers unloaded before
# the leak check, whose blocks it cannot name); a suppression broad enough for those would
# hide leaks of our own.
soak: deps
	./scripts/soak.sh $(BUILD)-soak $(SOAK_MATCHES)

bench: build
	$(BUILD)/bench/boxing_bench
	if [ -x $(BUILD)/bench/render_bench ]; then $(BUILD)/bench/render_bench; fi

clean:
	rm -rf $(BUILD)
