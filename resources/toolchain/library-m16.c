
/* ---- ATmega16: the controller's part ---- */

/* The 1 ms tick runs on timer 2 in CTC mode: timer 0's CTC mode does not
   behave alike on every simulator of this controller, timer 2's does. */
#define TICK_TOP (F_CPU / 64 / 1000 - 1)  /* timer 2 at clk/64 */
#if TICK_TOP > 255
#error "timer 2 cannot count one millisecond at this clock"
#endif

static volatile uint8_t *const kPortOut[] = {&PORTA, &PORTB, &PORTC, &PORTD};
static volatile uint8_t *const kPortDir[] = {&DDRA, &DDRB, &DDRC, &DDRD};
static volatile uint8_t *const kPortIn[] = {&PINA, &PINB, &PINC, &PIND};

static volatile uint8_t *PortOut(uint8_t port) { return kPortOut[port & 3]; }
static volatile uint8_t *PortDir(uint8_t port) { return kPortDir[port & 3]; }
static volatile uint8_t *PortIn(uint8_t port) { return kPortIn[port & 3]; }

ISR(TIMER2_COMP_vect) { ++g_milliseconds; }

static uint16_t ChipTickFraction(void) {
  uint16_t us = (uint16_t)((uint32_t)TCNT2 * 1000u / (TICK_TOP + 1));
  if (TIFR & (1 << OCF2)) us += 1000;  /* a tick is due but not yet counted */
  return us;
}

static void ChipInit(void) {
  /* Free PC2-PC5 from the debug interface (the bit is written twice in a row). */
  MCUCSR = (1 << JTD);
  MCUCSR = (1 << JTD);
  /* 1 ms tick; timer 2 counts clk/64 with CS22 alone. */
  OCR2 = TICK_TOP;
  TCCR2 = (1 << WGM21) | (1 << CS22);
  TIMSK |= (1 << OCIE2);
  /* Motors: 8-bit fast PWM on OC1A (M1) and OC1B (M2), directions PD6 and PD3. */
  DDRD |= (1 << PD3) | (1 << PD4) | (1 << PD5) | (1 << PD6);
  TCCR1A = (1 << COM1A1) | (1 << COM1B1) | (1 << WGM10);
  TCCR1B = (1 << WGM12) | (1 << CS11);
  /* Converter: AVcc reference, clk/64. */
  ADMUX = (1 << REFS0);
  ADCSRA = (1 << ADEN) | (1 << ADPS2) | (1 << ADPS1);
}

/* M3 and M4 drive the same two channels as M1 and M2. */
static void ChipSetMotor(uint8_t motor, uint8_t duty, uint8_t backwards) {
  if (motor & 1) {
    OCR1B = duty;
    if (backwards) PORTD |= (1 << PD3); else PORTD &= (uint8_t)~(1 << PD3);
  } else {
    OCR1A = duty;
    if (backwards) PORTD |= (1 << PD6); else PORTD &= (uint8_t)~(1 << PD6);
  }
}

static int8_t ChipAdcChannel(uint8_t pin) { return (pin >> 3) == 0 ? (int8_t)(pin & 7) : -1; }

static uint16_t ChipReadAdc(uint8_t channel) {
  ADMUX = (uint8_t)((1 << REFS0) | (channel & 7));
  ADCSRA |= (1 << ADSC);
  while (ADCSRA & (1 << ADSC)) {
  }
  return ADC;
}

static void ChipUartSetBaud(long baud) {
  if (baud <= 0) return;
  const uint16_t divisor = (uint16_t)((F_CPU + 4ul * (unsigned long)baud) / (8ul * (unsigned long)baud) - 1);
  UCSRB = 0;
  UBRRH = (uint8_t)(divisor >> 8);
  UBRRL = (uint8_t)divisor;
  UCSRA = (1 << U2X);
  UCSRC = (1 << URSEL) | (1 << UCSZ1) | (1 << UCSZ0);
  UCSRB = (1 << RXEN) | (1 << TXEN) | (1 << RXCIE);
}

static void ChipUartSend(uint8_t byte) {
  while (!(UCSRA & (1 << UDRE))) {
  }
  UDR = byte;
}

ISR(USART_RXC_vect) { UartReceived(UDR); }
