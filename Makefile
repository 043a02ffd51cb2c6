# make play: set up, build and run the game.  make test: set up, build and run every test.
BUILD ?= build
CONFIG ?= RelWithDebInfo
WERROR ?= ON
ARGS ?=
PREFIX ?= /usr/local

.PHONY: play test build deps bench install clean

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

bench: build
	$(BUILD)/bench/boxing_bench
	if [ -x $(BUILD)/bench/render_bench ]; then $(BUILD)/bench/render_bench; fi

clean:
	rm -rf $(BUILD)
