# The two commands of the README, and the sanitizer, benchmark and fuzz runs.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: all build run test test-sanitize bench fuzz install clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

# Builds the programs, generates the data into $(BUILD)/run and runs the pipeline on the sample;
# the build's own chatter goes to $(BUILD)/make-run.log and shows only when the build fails.
run:
	@tools/install-prerequisites.sh run
	@mkdir -p $(BUILD)
	@{ cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release && cmake --build $(BUILD) -j$(JOBS); } \
	  >$(BUILD)/make-run.log 2>&1 || { cat $(BUILD)/make-run.log; exit 1; }
	@tools/run-sample.sh $(BUILD)

# The tests need GoogleTest; the same build directory then holds programs and tests.
test:
	tools/install-prerequisites.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DVIN_TESTS=ON
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-sanitize:
	tools/install-prerequisites.sh test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIN_SANITIZE=ON -DVIN_TESTS=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j$(JOBS)

# The commands into $(PREFIX)/bin, the pipeline's programs into $(PREFIX)/lib/vindrer, the data
# into $(PREFIX)/share/vindrer, as cmake --install lays them out.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	bench/run-all.sh $(BUILD)

fuzz:
	fuzz/build-and-run.sh $(or $(SECONDS),60)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
