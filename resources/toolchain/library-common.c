/*
 * Controller library of the flow-chart programs: the statements.
 * The controller's own part (timers, PWM, converter, UART) follows below.
 */
#include "library.h"

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <util/atomic.h>
#include <util/delay.h>
#include <util/delay_basic.h>

/* ---- what the controller's part provides ---- */

static volatile uint8_t *PortOut(uint8_t port);
/* Port registers are looked up by port number, which is pin >> 3 of a line's pin; the bit within
   that port is pin & 7. */
static volatile uint8_t *PortDir(uint8_t port);
static volatile uint8_t *PortIn(uint8_t port);
static void ChipInit(void);                       /* tick, PWM, converter, JTAG off */
static void ChipSetMotor(uint8_t motor, uint8_t duty, uint8_t backwards);
static uint16_t ChipReadAdc(uint8_t channel);
static int8_t ChipAdcChannel(uint8_t pin);        /* -1 when the pin has no channel */
static void ChipUartSetBaud(long baud);
static void ChipUartSend(uint8_t byte);
/* This is read together with the millisecond counter, with interrupts off, by Microseconds. */
static uint16_t ChipTickFraction(void);           /* microseconds into the current ms */

/* ---- program variables ---- */

long red_1, red_2, red_3, red_4;
/* Each variable keeps the C name the variable table gives it, so generated code can read and write
   it directly. */
long sound_1, light1_1;
long touch_1, touch_2, touch_3, touch_4;
long magnet_1, lean_1, shake_1, gate_1, humidity_1, smoke_1, fire_1, body_1;
long photoelectric_1, photoelectric_2, photoelectric_3, photoelectric_4;
long color_1, color_2, color_3, color_4;
long light_1;
long dis_1, dis_2, dis_3, dis_4;
long direction_1, temperature_1, humidity1_1, humidity2_1, press_1, chroma_1;
long bright_1, bright_2, bright_3, bright_4;
long sound1_1, air_1;
long capa_1, capa_2, capa_3, capa_4;
long WRGB_1, WRGB_2, WRGB_3, WRGB_4;
long time_1;
long int_1, int_2, int_3, int_4, int_5, int_6, int_7, int_8, int_9, int_10;
long OutByte_1, OutByte_2, OutByte_3, OutByte_4;
long InByte_1, InByte_2, InByte_3, InByte_4;
long def_adc_1, def_adc_2, def_adc_3, def_adc_4;
long def_io_1, def_io_2, def_io_3, def_io_4;

/* The four variables of a sensor group, chosen by the statement's index. */
static long *Slot4(long *a, long *b, long *c, long *d, int n) {
  /* Index 1, 2 or 3 picks b, c or d. Any other value, including 0 and out-of-range ones, falls
     back to a; n = 5 selects the first variable. */
  switch (n) {
    case 1: return b;
    case 2: return c;
    case 3: return d;
    default: return a;
  }
}

/* ---- lines ---- */

static const uint8_t kLinePins[LINE_COUNT] PROGMEM = LIBRARY_LINE_PINS;

static uint8_t PinOf(uint8_t line) {
  /* An out-of-range line yields NO_PIN. Writers then do nothing, and readers return 0. */
  return line < LINE_COUNT ? pgm_read_byte(&kLinePins[line]) : NO_PIN;
}

static void LineWrite(uint8_t line, uint8_t high) {
  const uint8_t pin = PinOf(line);
  if (pin == NO_PIN) return;
  /* Pin 13, for example, is port 1, bit 5, mask 0x20. */
  const uint8_t mask = (uint8_t)(1u << (pin & 7));
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) {
    /* The output level is set before the pin becomes an output. That way the pin starts driving
       the new level instead of briefly driving the old latch value. */
    if (high) *PortOut(pin >> 3) |= mask; else *PortOut(pin >> 3) &= (uint8_t)~mask;
    *PortDir(pin >> 3) |= mask;
  }
}

static uint8_t LineRead(uint8_t line) {
  const uint8_t pin = PinOf(line);
  if (pin == NO_PIN) return 0;
  const uint8_t mask = (uint8_t)(1u << (pin & 7));
  /* Reading turns the pin into an input, so a line that LineWrite drove earlier stops driving once
     it is read. */
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) { *PortDir(pin >> 3) &= (uint8_t)~mask; }
  return (*PortIn(pin >> 3) & mask) != 0;
}

/* 0-1023; a line without a converter channel reads 0 or 1023. */
static uint16_t LineAnalog(uint8_t line) {
  const uint8_t pin = PinOf(line);
  if (pin == NO_PIN) return 0;
  const int8_t channel = ChipAdcChannel(pin);
  /* A line without a converter channel is read as a digital level and scaled, so high gives 1023
     and low gives 0. */
  if (channel < 0) return LineRead(line) ? 1023 : 0;
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) { *PortDir(pin >> 3) &= (uint8_t)~(1u << (pin & 7)); }
  return ChipReadAdc((uint8_t)channel);
}

/* A reading of 512 gives 51200 / 1023 = 50; 1023 gives 100. */
static long Percent(uint8_t line) { return (long)LineAnalog(line) * 100 / 1023; }

/* The connector's main line: the lines of a connector are consecutive. */
static uint8_t MainLine(uint8_t line) { return (uint8_t)(line & ~3u); }

/* ---- time ---- */

static volatile uint32_t g_milliseconds;

static uint32_t Milliseconds(void) {
  uint32_t ms;
  /* The 32-bit counter takes several byte loads on this 8-bit chip. With interrupts off, a tick
     cannot change it halfway through the read. */
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) { ms = g_milliseconds; }
  return ms;
}

static uint32_t Microseconds(void) {
  uint32_t ms;
  uint16_t fraction;
  /* Both values are taken in one interrupt-off block so that the fraction belongs to the same
     millisecond. The sum wraps modulo 2^32 µs, about 71.6 minutes. */
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) {
    ms = g_milliseconds;
    fraction = ChipTickFraction();
  }
  return ms * 1000u + fraction;
}

void Delay_ms(long ms) {
  if (ms <= 0) return;
  const uint32_t start = Milliseconds();
  /* The unsigned difference stays correct even when the counter wraps between start and now. The
     wait is a busy loop. */
  while (Milliseconds() - start < (uint32_t)ms) {
  }
}

void Delay1(void) { Delay_ms(10); }
void Delay2(void) { Delay_ms(100); }

void GetTime(void) { time_1 = (long)Milliseconds(); }

/* Microseconds that the line stays at `level`, after waiting for it to get
   there; 0 when either takes longer than `timeout` microseconds. */
static uint32_t PulseWidth(uint8_t line, uint8_t level, uint32_t timeout) {
  /* The timeout applies separately to waiting for the level and to the pulse itself, so a call can
     take up to about twice `timeout`. */
  const uint32_t start = Microseconds();
  while (LineRead(line) != level) {
    if (Microseconds() - start > timeout) return 0;
  }
  const uint32_t rise = Microseconds();
  while (LineRead(line) == level) {
    if (Microseconds() - rise > timeout) return 0;
  }
  return Microseconds() - rise;
}

/* ---- switch sensors (active low modules read as 1 when they sense) ---- */

static long Sensed(uint8_t line) { return !LineRead(line); }

/* Colour, light, body, capacitive and general switch lines store the raw level. The other switch
   sensors store its inverse through Sensed. */
void GetColor(uint8_t line, int n) { *Slot4(&color_1, &color_2, &color_3, &color_4, n) = LineRead(line); }
void GetRed(uint8_t line, int n) { *Slot4(&red_1, &red_2, &red_3, &red_4, n) = Sensed(line); }
void GetSound(uint8_t line) { sound_1 = Sensed(line); }
void GetLight(uint8_t line) { light_1 = LineRead(line); }
void GetLight1(uint8_t line) { light1_1 = LineRead(line); }
void GetTouch(uint8_t line, int n) { *Slot4(&touch_1, &touch_2, &touch_3, &touch_4, n) = Sensed(line); }
void GetMagnet(uint8_t line) { magnet_1 = Sensed(line); }
void GetLean(uint8_t line) { lean_1 = Sensed(line); }
void GetShake(uint8_t line) { shake_1 = Sensed(line); }
void GetGate(uint8_t line) { gate_1 = Sensed(line); }
void GetHumidity(uint8_t line) { humidity_1 = Sensed(line); }
void GetSmoke(uint8_t line) { smoke_1 = Sensed(line); }
void GetFire(uint8_t line) { fire_1 = Sensed(line); }
void GetBody(uint8_t line) { body_1 = LineRead(line); }
void GetPhotoelectric(uint8_t line, int n) {
  *Slot4(&photoelectric_1, &photoelectric_2, &photoelectric_3, &photoelectric_4, n) = Sensed(line);
}
void GetCapa(uint8_t line, int n) { *Slot4(&capa_1, &capa_2, &capa_3, &capa_4, n) = LineRead(line); }
void GPIO_In(uint8_t line, int n) { *Slot4(&def_io_1, &def_io_2, &def_io_3, &def_io_4, n) = LineRead(line); }

void GetColorPIO(uint8_t line, int n) {
  const uint8_t component = (uint8_t)(MainLine(line) + (n & 3));
  *Slot4(&WRGB_1, &WRGB_2, &WRGB_3, &WRGB_4, n) = LineRead(component);
}

/* ---- timed sensors ---- */

void GetDis(uint8_t line, int n) {
  /* The trigger is the connector's main line and the echo is the next line. A 10 µs high pulse
     starts a measurement. */
  const uint8_t trigger = MainLine(line);
  LineWrite(trigger, 1);
  _delay_us(10);
  LineWrite(trigger, 0);
  /* Dividing by 58 turns the echo time into centimetres, since sound takes about 58 µs to go one
     centimetre and back. An echo of 1160 µs gives 20, and a timeout gives 0. */
  const uint32_t echo = PulseWidth((uint8_t)(trigger + 1), 1, 30000);
  *Slot4(&dis_1, &dis_2, &dis_3, &dis_4, n) = (long)(echo / 58);
}

void GetDirection(uint8_t line) {
  const uint32_t width = PulseWidth(line, 1, 50000);
  /* A pulse of 19000 µs gives (18000 / 100) % 360 = 180. A pulse under 1000 µs, or a timeout,
     leaves direction_1 as it was. */
  if (width >= 1000) direction_1 = (long)((width - 1000) / 100) % 360;
}

/* ---- analog sensors ---- */

void GetChroma(uint8_t line) { chroma_1 = (long)LineAnalog(line) * 10 / 1024; }
/* Chroma is scaled to 0..9 (1023 gives 9). Temperature is scaled to 0..499, so a reading of 205
   gives 100. */
void GetBright(uint8_t line, int n) { *Slot4(&bright_1, &bright_2, &bright_3, &bright_4, n) = Percent(line); }
void GetTemperature(uint8_t line) { temperature_1 = (long)LineAnalog(line) * 500 / 1024; }
void GetHumidity1(uint8_t line) { humidity1_1 = Percent(line); }
void GetHumidity2(uint8_t line) { humidity2_1 = Percent(line); }
void GetPress(uint8_t line) { press_1 = Percent(line); }
void GetSound1(uint8_t line) { sound1_1 = Percent(line); }
void GetAIR(uint8_t line) { air_1 = Percent(line); }
void ReadADC(uint8_t line, int n) { *Slot4(&def_adc_1, &def_adc_2, &def_adc_3, &def_adc_4, n) = LineAnalog(line); }

/* ---- serial port ---- */

#define RX_SIZE 32
/* This is a ring buffer with one slot always left empty, so head equal to tail means empty and at
   most 31 bytes wait. Only UartReceived moves the head, and only UartNext moves the tail. */
static volatile uint8_t g_rx[RX_SIZE];
static volatile uint8_t g_rxHead, g_rxTail;

static void UartReceived(uint8_t byte) {
  const uint8_t next = (uint8_t)((g_rxHead + 1) % RX_SIZE);
  if (next == g_rxTail) return;  /* full: the byte is dropped */
  /* The byte is stored before the head moves, so the reader never takes a slot that has not been
     written yet. */
  g_rx[g_rxHead] = byte;
  g_rxHead = next;
}

static int UartNext(uint16_t timeoutMs) {
  const uint32_t start = Milliseconds();
  for (;;) {
    /* The buffer is checked and the byte taken with interrupts off, so neither index is seen
       half-updated. */
    ATOMIC_BLOCK(ATOMIC_RESTORESTATE) {
      if (g_rxHead != g_rxTail) {
        const uint8_t byte = g_rx[g_rxTail];
        g_rxTail = (uint8_t)((g_rxTail + 1) % RX_SIZE);
        return byte;
      }
    }
    /* The buffer is checked before the time, so a timeout of 0 still takes a byte that is already
       waiting. If none is waiting it returns -1 at once. */
    if (Milliseconds() - start >= timeoutMs) return -1;
  }
}

static void UartText(const char *text) {
  while (*text) ChipUartSend((uint8_t)*text++);
}

void UartInit(long baud) { ChipUartSetBaud(baud); }

/* With no byte within 100 ms the slot gets -1, whereas GetInCmd stores 0 in that case. */
void UartRead(uint8_t line, int n) {
  (void)line;
  *Slot4(&InByte_1, &InByte_2, &InByte_3, &InByte_4, n) = UartNext(100);
}

void UartWrite(uint8_t line, int n) {
  (void)line;
  /* Only the low byte of the variable is sent; 300, for example, goes out as 44. */
  ChipUartSend((uint8_t)*Slot4(&OutByte_1, &OutByte_2, &OutByte_3, &OutByte_4, n));
}

/* The colour sensor answers the query 'W', 'R', 'G' or 'B' with one byte. */
void GetColorUart(uint8_t line, int n) {
  (void)line;
  static const char kQuery[4] = {'W', 'R', 'G', 'B'};
  /* The query letter comes from n & 3, while the slot comes from Slot4(n); the two agree for n in
     0..3. */
  ChipUartSend((uint8_t)kQuery[n & 3]);
  const int value = UartNext(50);
  /* Without a reply within 50 ms, the variable keeps its old value. */
  if (value >= 0) *Slot4(&WRGB_1, &WRGB_2, &WRGB_3, &WRGB_4, n) = value;
}

void GetInCmd(uint8_t line, int n) {
  (void)line;
  const int command = UartNext(0);
  *Slot4(&InByte_1, &InByte_2, &InByte_3, &InByte_4, n) = command < 0 ? 0 : command;
}

/* The sound player takes "V<volume>\n" and "P<file>\n". */
static void UartNumber(long value) {
  /* The digits are collected least significant first and sent in reverse, so 25 goes out as '2'
     then '5'. Twelve chars hold any 32-bit value. */
  char digits[12];
  uint8_t i = 0;
  uint8_t negative = value < 0;
  unsigned long rest = negative ? (unsigned long)-value : (unsigned long)value;
  do {
    digits[i++] = (char)('0' + rest % 10);
    rest /= 10;
  } while (rest);
  if (negative) ChipUartSend('-');
  while (i) ChipUartSend((uint8_t)digits[--i]);
}

void PlayMp3(uint8_t line, int volume, const char *file) {
  (void)line;
  ChipUartSend('V');
  UartNumber(volume < 0 ? 0 : volume > 30 ? 30 : volume);
  ChipUartSend('\n');
  ChipUartSend('P');
  UartText(file);
  ChipUartSend('\n');
}

/* ---- motion ---- */

static long Clamp(long value, long low, long high) { return value < low ? low : value > high ? high : value; }

static void DriveMotor(uint8_t motor, long speed, long range) {
  speed = Clamp(speed, -100, 100);
  const long magnitude = speed < 0 ? -speed : speed;
  /* The duty is |speed| * range / 100. Speed -50 at range 255 gives duty 127 with the backwards
     flag set; speed 50 at range 64 gives 32. */
  ChipSetMotor(motor, (uint8_t)(magnitude * range / 100), speed < 0);
}

void HighMotor(long left, long right) {
  DriveMotor(0, left, 255);
  DriveMotor(1, right, 255);
}

void LowMotor(long left, long right) {
  /* LowMotor caps the duty at 64, where HighMotor uses the full 255. */
  DriveMotor(0, left, 64);
  DriveMotor(1, right, 64);
}

/* The motor number is masked to 0..3, so 5 drives motor 1. */
void Motor(int motor, long speed) { DriveMotor((uint8_t)(motor & 3), speed, 255); }

void Forward(long speed, long ms) {
  HighMotor(speed, speed);
  Delay_ms(ms);
  /* Both motors stop after the wait. A time of 0 or less stops them at once. */
  HighMotor(0, 0);
}

/* Turning on the spot at full speed takes about 3.5 ms per degree. */
void Turn(long speed, long degrees) {
  speed = Clamp(speed, -100, 100);
  degrees = Clamp(degrees, 0, 360);
  if (speed == 0) return;
  HighMotor(speed, -speed);
  /* The wait is degrees * 3485 / (10 * |speed|) ms. A 90-degree turn at speed 100 waits 313 ms,
     and at speed 50 it waits 627 ms. The sign of speed picks the turning direction, and speed 0
     returns without touching the motors. */
  Delay_ms(degrees * 3485 / (10 * (speed < 0 ? -speed : speed)));
  HighMotor(0, 0);
}

/* ---- outputs ---- */

void Light(uint8_t line, int on) { LineWrite(line, on != 0); }
/* Each of these outputs is a plain level on its own line. */
void Fan(uint8_t line, int on) { LineWrite(line, on != 0); }
void Sound(uint8_t line, int on) { LineWrite(line, on != 0); }
void Relay(uint8_t line, int on) { LineWrite(line, on != 0); }
void OtherOut(uint8_t line, int on) { LineWrite(line, on != 0); }

void Pen(uint8_t line) {
  /* The pen gets a 50 ms high pulse, and its line is left low afterwards. */
  LineWrite(line, 1);
  Delay_ms(50);
  LineWrite(line, 0);
}

void SetLED(uint8_t line, int colour) {
  const uint8_t first = MainLine(line);
  /* Bits 0-2 of the colour drive lines main+1 to main+3, and the main line itself is untouched.
     Colour 5 sets main+1 and main+3 high and main+2 low. */
  LineWrite((uint8_t)(first + 1), (colour & 1) != 0);
  LineWrite((uint8_t)(first + 2), (colour & 2) != 0);
  LineWrite((uint8_t)(first + 3), (colour & 4) != 0);
}

/* Natural notes of four octaves; pitch 0 is a rest. */
static const uint16_t kNoteHz[29] PROGMEM = {
    0,   131, 147, 165, 176, 196, 220, 247, 262, 296, 328, 349, 392, 440, 494,
    523, 587, 659, 698, 784, 880, 987, 1046, 1174, 1318, 1396, 1568, 1760, 1975};

void Music(uint8_t line, int pitch, int length, int sharp, int tempo) {
  long ms;
  switch (tempo) {
    /* With tempo 0, a length of 16 lasts 1000 ms and a length of 4 lasts 250 ms. Tempos 1 and 2
       make 16 last 500 ms and 300 ms. Any other tempo takes the length as milliseconds. */
    case 0: ms = (long)length * 1000 / 16; break;
    case 1: ms = (long)length * 500 / 16; break;
    case 2: ms = (long)length * 300 / 16; break;
    default: ms = length; break;
  }
  uint16_t hz = 0;
  if (pitch > 0 && pitch < 29) {
    hz = pgm_read_word(&kNoteHz[pitch]);
    /* A sharp is the average of the note and the next entry, so pitch 13 sharp is (440 + 494) / 2
       = 467 Hz. The last pitch, 28, has no next entry and is not raised. */
    if (sharp && pitch < 28) hz = (uint16_t)((hz + pgm_read_word(&kNoteHz[pitch + 1])) / 2);
  }
  /* A rest, or a length of zero or less, only waits; Delay_ms ignores values of zero or less. */
  if (hz == 0 || ms <= 0) {
    Delay_ms(ms);
    return;
  }
  const uint8_t speaker = MainLine(line);
  /* A half period is F_CPU / (2 * hz) cycles, and each _delay_loop_2 loop takes 4 cycles, which
     gives F_CPU / 8 / hz loops. */
  const uint16_t halfPeriodLoops = (uint16_t)(F_CPU / 8 / hz);  /* 4 cycles a loop */
  const uint32_t start = Milliseconds();
  uint8_t level = 0;
  while (Milliseconds() - start < (uint32_t)ms) {
    level = !level;
    LineWrite(speaker, level);
    _delay_loop_2(halfPeriodLoops);
  }
  /* The speaker line is left low when the note ends. */
  LineWrite(speaker, 0);
}

/* LED display: four digits, the rightmost shifted out last, as segment
   patterns (bit 0 = segment a ... bit 6 = segment g), then latched.
   Leading zeros stay dark; a minus sign stands before the first digit. */
static const uint8_t kSegments[10] PROGMEM = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
/* This pattern lights segment g alone. */
#define SEGMENT_MINUS 0x40

static void ShiftOut(uint8_t data, uint8_t clock, uint8_t pattern) {
  for (uint8_t bit = 0; bit < 8; ++bit) {
    /* The pattern is sent most significant bit first, and each bit is clocked by a high-then-low
       pulse. */
    LineWrite(data, (pattern & 0x80) != 0);
    LineWrite(clock, 1);
    LineWrite(clock, 0);
    pattern = (uint8_t)(pattern << 1);
  }
}

void ViewValue(uint8_t line, long value) {
  const uint8_t first = MainLine(line);
  const uint8_t data = (uint8_t)(first + 1), clock = (uint8_t)(first + 2), latch = (uint8_t)(first + 3);
  const uint8_t negative = value < 0;
  unsigned long rest = negative ? (unsigned long)-value : (unsigned long)value;
  /* A negative value is capped at 999 because one digit holds the minus sign. */
  const unsigned long largest = negative ? 999ul : 9999ul;
  if (rest > largest) rest = largest;
  uint8_t digits[4] = {0, 0, 0, 0};
  int8_t i = 3;
  do {
    digits[i--] = pgm_read_byte(&kSegments[rest % 10]);
    rest /= 10;
  } while (rest && i >= 0);
  /* Trace for -42: digits[3] shows 2, digits[2] shows 4, i ends at 1, and the minus goes into
     digits[1] while digits[0] stays dark. With at most three digits when negative, i is always 0
     or more here. */
  if (negative) digits[i] = SEGMENT_MINUS;
  for (i = 0; i < 4; ++i) ShiftOut(data, clock, digits[i]);
  /* The latch pulse shows the four shifted patterns together. */
  LineWrite(latch, 1);
  LineWrite(latch, 0);
}

/* LCD: 9600 baud serial text on the connector's main line. */
static void SoftSend(uint8_t line, uint8_t byte) {
  ATOMIC_BLOCK(ATOMIC_RESTORESTATE) {
    LineWrite(line, 0);
    /* 104 µs is about one bit time at 9600 baud. A byte goes out as a low start bit, eight data
       bits least significant first, and a high stop bit. Interrupts stay off for the whole byte so
       the bit timing is not stretched. */
    _delay_us(104);
    for (uint8_t bit = 0; bit < 8; ++bit) {
      LineWrite(line, byte & 1);
      byte >>= 1;
      _delay_us(104);
    }
    LineWrite(line, 1);
    _delay_us(104);
  }
}

void ViewValue1(uint8_t line, int backlight, int type, long value) {
  const uint8_t tx = MainLine(line);
  char text[12];
  uint8_t i = 0;
  const uint8_t negative = value < 0;
  unsigned long rest = negative ? (unsigned long)-value : (unsigned long)value;
  do {
    text[i++] = (char)('0' + rest % 10);
    rest /= 10;
  } while (rest);
  /* The LCD receives ESC 'B' with the backlight clamped to 0..3, then ESC 'T' with the type as a
     raw byte, then the value in decimal, then '\r'. */
  SoftSend(tx, 0x1B);
  SoftSend(tx, 'B');
  SoftSend(tx, (uint8_t)Clamp(backlight, 0, 3));
  SoftSend(tx, 0x1B);
  SoftSend(tx, 'T');
  SoftSend(tx, (uint8_t)type);
  if (negative) SoftSend(tx, '-');
  while (i) SoftSend(tx, (uint8_t)text[--i]);
  SoftSend(tx, '\r');
}

/* ---- start-up ---- */

void init_devices(void) {
  /* Interrupts stay off while the chip is set up, the serial port is set to 9600 baud and all four
     motors are stopped. They are enabled only after all of that. */
  cli();
  ChipInit();
  ChipUartSetBaud(9600);
  for (uint8_t motor = 0; motor < 4; ++motor) DriveMotor(motor, 0, 255);
  sei();
}
