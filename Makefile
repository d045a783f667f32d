# One-command set-up, build, run and test on a fresh Debian 12 machine.

PRESET ?= default
BUILD   = build/$(PRESET)

.PHONY: all deps configure build run test test-asan bench screenshot format fuzz-smoke fuzz-long stress-save clean

all: build

deps:
	@bash tools/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "No display: starting under xvfb-run"; xvfb-run -a $(BUILD)/app/va0602; \
	else $(BUILD)/app/va0602; fi

test: build
	@ctest --preset $(PRESET)
	@bash tools/fuzz-smoke

fuzz-long: deps
	@bash tools/fuzz-smoke --long

stress-save: build
	@QT_QPA_PLATFORM=offscreen $(BUILD)/tests/app/app_save_stress 1000

test-asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: build
	@find $(BUILD)/bench -type f -name "*_bench" -perm -u+x | sort | while read -r b; do "$$b"; done

screenshot: build
	@mkdir -p docs && QT_QPA_PLATFORM=offscreen $(BUILD)/app/va0602_screenshot docs/main-window.png docs/preview.png

format:
	@find app controls dialogs record_widgets cipher report text tests bench fuzz tools -name '*.cpp' -o -name '*.h' 2>/dev/null \
	  | xargs -r clang-format -i

clean:
	@rm -rf build
